#include "commands/CMDI/flow/CCmdRepeat.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdRepeat::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdRepeat>);
}

CCmdRepeat::CCmdRepeat() = default;

CCmdRepeat::~CCmdRepeat() = default;

void CCmdRepeat::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "RepeatCount", m_repeatCount);
    SERI::addSimple(context, "AbortOnFailure", m_abortOnFailure);
    addNestedCommand(context, "CommandRepeat", m_command);
}

std::vector<ICmd*> CCmdRepeat::getNestedCommands() const
{
    return presentOf({m_command.get()});
}

void CCmdRepeat::doExecute()
{
    if (m_command == nullptr) {
        notifySuccessful();
        return;
    }
    m_runsLeft = m_repeatCount;
    m_command->execute(this);
}

bool CCmdRepeat::countRun()
{
    if (m_repeatCount <= 0) {
        return false;
    }
    --m_runsLeft;
    return m_runsLeft < 1;
}

void CCmdRepeat::onCmdSuccessful()
{
    if (countRun()) {
        notifySuccessful();
        return;
    }
    m_command->execute(this);
}

void CCmdRepeat::onCmdFailed()
{
    if (m_abortOnFailure || countRun()) {
        notifyFailed();
        return;
    }
    m_command->execute(this);
}

} // namespace CMDI

#include "commands/CMDI/flow/CCmdTryCatch.h"

#include "commands/CMDI/core/ICmdFactory.h"

namespace CMDI {

void CCmdTryCatch::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdTryCatch>);
}

CCmdTryCatch::CCmdTryCatch() = default;

CCmdTryCatch::~CCmdTryCatch() = default;

void CCmdTryCatch::serialize(SERI::ISerContext& context)
{
    addNestedCommand(context, "CommandTry", m_try);
    addNestedCommand(context, "CommandCatch", m_catch);
}

std::vector<ICmd*> CCmdTryCatch::getNestedCommands() const
{
    return presentOf({m_try.get(), m_catch.get()});
}

void CCmdTryCatch::doExecute()
{
    run(m_try.get());
}

void CCmdTryCatch::run(ICmd* command)
{
    m_current = command;
    if (m_current == nullptr) {
        notifySuccessful();
        return;
    }
    m_current->execute(this);
}

void CCmdTryCatch::onCmdSuccessful()
{
    m_current = nullptr;
    notifySuccessful();
}

void CCmdTryCatch::onCmdFailed()
{
    if (m_current != nullptr && m_current == m_try.get()) {
        run(m_catch.get());
        return;
    }
    m_current = nullptr;
    notifyFailed();
}

} // namespace CMDI

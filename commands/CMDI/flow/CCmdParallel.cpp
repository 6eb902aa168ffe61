#include "commands/CMDI/flow/CCmdParallel.h"

#include "commands/CMDI/core/ICmdFactory.h"

namespace CMDI {

void CCmdParallel::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdParallel>);
}

CCmdParallel::CCmdParallel() = default;

CCmdParallel::~CCmdParallel() = default;

void CCmdParallel::serialize(SERI::ISerContext& context)
{
    addNestedCommand(context, "Command1", m_command1);
    addNestedCommand(context, "Command2", m_command2);
}

std::vector<ICmd*> CCmdParallel::getNestedCommands() const
{
    return presentOf({m_command1.get(), m_command2.get()});
}

void CCmdParallel::doExecute()
{
    m_running = 0;
    m_allSuccessful = true;
    // Outcomes arrive as later events on this thread, so the count is complete before the first.
    if (m_command1 != nullptr) {
        m_running = 1;
        m_command1->execute(this);
    }
    if (m_command2 != nullptr) {
        ++m_running;
        m_command2->execute(this);
    }
    if (m_running == 0) {
        notifySuccessful();
    }
}

void CCmdParallel::onCmdSuccessful()
{
    nestedEnded();
}

void CCmdParallel::onCmdFailed()
{
    m_allSuccessful = false;
    nestedEnded();
}

void CCmdParallel::nestedEnded()
{
    if (m_running == 0) {
        return;
    }
    if (--m_running > 0) {
        return;
    }
    if (m_allSuccessful) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace CMDI

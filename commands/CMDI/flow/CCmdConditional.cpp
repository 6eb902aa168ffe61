/*
 * Runs in two stages that share the same callbacks: m_current tells whether an outcome comes from
 * the check, which selects a branch, or from that branch, which ends the command.
 */
#include "commands/CMDI/flow/CCmdConditional.h"

#include "commands/CMDI/core/ICmdFactory.h"

namespace CMDI {

void CCmdConditional::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdConditional>);
}

CCmdConditional::CCmdConditional() = default;

CCmdConditional::~CCmdConditional() = default;

void CCmdConditional::serialize(SERI::ISerContext& context)
{
    addNestedCommand(context, "CommandCheck", m_check);
    addNestedCommand(context, "CommandSuccessful", m_successful);
    addNestedCommand(context, "CommandFailed", m_failed);
}

std::vector<ICmd*> CCmdConditional::getNestedCommands() const
{
    return presentOf({m_check.get(), m_successful.get(), m_failed.get()});
}

void CCmdConditional::doExecute()
{
    // Without a check neither branch runs.
    runBranch(m_check.get());
}

void CCmdConditional::runBranch(ICmd* branch)
{
    // Set before execute, so that an outcome reported during that call is already judged against
    // the new branch.
    m_current = branch;
    if (m_current == nullptr) {
        notifySuccessful();
        return;
    }
    m_current->execute(this);
}

void CCmdConditional::onCmdSuccessful()
{
    if (m_current != nullptr && m_current == m_check.get()) {
        runBranch(m_successful.get());
        return;
    }
    m_current = nullptr;
    notifySuccessful();
}

void CCmdConditional::onCmdFailed()
{
    // A failed check does not fail the whole: runBranch moves m_current to m_failed, so the next
    // outcome no longer matches m_check and is passed upwards.
    if (m_current != nullptr && m_current == m_check.get()) {
        runBranch(m_failed.get());
        return;
    }
    m_current = nullptr;
    notifyFailed();
}

} // namespace CMDI

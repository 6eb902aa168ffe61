/*
 * Holds a start request open while a nested command runs, then answers it from that command's
 * outcome. Execution joins the start permission and, for a positive timeout, starts the timer; the
 * request then arrives in onStartRequest. Success, failure and timeout each go through answer(),
 * which also gives up the voice, so the next run has to join again.
 */
#include "drives/UMSI/CCmdUMSBeforeStart.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSBeforeStart::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSBeforeStart>);
}

CCmdUMSBeforeStart::CCmdUMSBeforeStart() = default;

CCmdUMSBeforeStart::~CCmdUMSBeforeStart() = default;

void CCmdUMSBeforeStart::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    addNestedCommand(context, "CommandBeforeStart", m_command);
}

std::vector<CMDI::ICmd*> CCmdUMSBeforeStart::getNestedCommands() const
{
    return presentOf({m_command.get()});
}

void CCmdUMSBeforeStart::doExecute()
{
    m_commandRunning = false;
    if (m_timeoutMs == 0) {
        notifyFailed("TimeoutMs 0");
        return;
    }
    joinStartPermission();
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdUMSBeforeStart::onStartRequest()
{
    // A repeated request is covered by the answer the running command will give.
    if (m_commandRunning) {
        return;
    }
    if (isRunning() && m_command != nullptr) {
        // Set before execute, because a command that finishes inside that call clears the flag
        // through answer().
        m_commandRunning = true;
        m_command->execute(this);
        return;
    }
    if (isRunning()) {
        notifySuccessful();
    }
    answer(true);
}

void CCmdUMSBeforeStart::answer(bool allowed)
{
    m_commandRunning = false;
    answerAndLeave(allowed);
}

void CCmdUMSBeforeStart::onCmdSuccessful()
{
    answer(true);
    notifySuccessful();
}

void CCmdUMSBeforeStart::onCmdFailed()
{
    answer(false);
    notifyFailed();
}

void CCmdUMSBeforeStart::onTimeout()
{
    answer(false);
    notifyFailed("no start in time");
}

void CCmdUMSBeforeStart::onTerminate()
{
    AStartVoiceCmd::onTerminate();
    m_commandRunning = false;
}

} // namespace UMSI

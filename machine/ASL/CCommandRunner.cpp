#include "machine/ASL/CCommandRunner.h"

#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CZRLWriter.h"
#include "machine/ASL/CZrlCommand.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

namespace {

std::uint16_t nextSlot(std::uint16_t slot)
{
    return static_cast<std::uint16_t>((slot + 1) % CCommandRunner::kSlots);
}

} // namespace

CCommandRunner::CCommandRunner(FwThread* thread) : FwReactive(thread)
{
    TCSI_ASSERT(thread != nullptr);
}

void CCommandRunner::execute(CZrlCommand* command, IZRLFootCB* requester)
{
    postOrAssert(*this, new evASLAddToCmdList(command, requester));
}

void CCommandRunner::deleteLastCommands()
{
    g_trace.line(TCSI::kTraceInfo, "deleteLastCommands");
    postOrAssert(*this, new evASLOnCommandCancelled);
}

void CCommandRunner::onCommandExecuted(CZrlCommand* command)
{
    postOrAssert(*this, new evASLOnCommandExecuted(command));
}

void CCommandRunner::onCommandFailed(CZrlCommand* command, IZRLFootCB* requester)
{
    postOrAssert(*this, new evASLOnCommandFailed(command, requester));
}

void CCommandRunner::onCommandTimeout(CZrlCommand* command, IZRLFootCB* requester)
{
    postOrAssert(*this, new evASLOnCommandTimeout(command, requester));
}

bool CCommandRunner::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

void CCommandRunner::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLDoPrepareTerminate(token));
}

void CCommandRunner::enterRootDefault()
{
    // The default entry of working.
    clearQueue();
    enterIdle();
}

std::int32_t CCommandRunner::dispatchToRoot(std::int32_t eventId)
{
    if (!isBehaviorStarted() || m_state == State::terminationPrepared) {
        return kNotConsumed;
    }
    if (eventId == evASLDoPrepareTerminate::kId) {
        m_state = State::terminationPrepared;
        return kConsumed;
    }
    return m_state == State::idle ? dispatchIdle(eventId) : dispatchExecuting(eventId);
}

std::int32_t CCommandRunner::dispatchIdle(std::int32_t eventId)
{
    switch (eventId) {
    case evASLAddToCmdList::kId: {
        const auto* event = static_cast<const evASLAddToCmdList*>(getCurrentEvent());
        enqueue(event->command, event->requester);
        executeNext();
        return kConsumed;
    }
    case evASLExecuteCommand::kId: {
        const auto* event = static_cast<const evASLExecuteCommand*>(getCurrentEvent());
        m_state = State::executing;
        start(event->command, event->requester);
        return kConsumed;
    }
    default:
        // Late reports and cancellations find nothing to do.
        return kNotConsumed;
    }
}

template <class Event>
std::int32_t CCommandRunner::runAgain(const Event& event)
{
    if (event.command != m_running) {
        return kNotConsumed;
    }
    // executing is left and entered again; it has no entry or exit work of its own.
    event.command->execute(event.requester, this);
    return kConsumed;
}

std::int32_t CCommandRunner::dispatchExecuting(std::int32_t eventId)
{
    switch (eventId) {
    case evASLAddToCmdList::kId: {
        const auto* event = static_cast<const evASLAddToCmdList*>(getCurrentEvent());
        enqueue(event->command, event->requester);
        return kConsumed;
    }
    case evASLOnCommandExecuted::kId:
        if (static_cast<const evASLOnCommandExecuted*>(getCurrentEvent())->command != m_running) {
            return kNotConsumed;
        }
        m_running = nullptr;
        enterIdle();
        return kConsumed;
    case evASLOnCommandFailed::kId:
        return runAgain(*static_cast<const evASLOnCommandFailed*>(getCurrentEvent()));
    case evASLOnCommandTimeout::kId:
        return runAgain(*static_cast<const evASLOnCommandTimeout*>(getCurrentEvent()));
    case evASLOnCommandCancelled::kId:
        clearQueue();
        m_running = nullptr;
        enterIdle();
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CCommandRunner::clearQueue()
{
    m_commands.fill(nullptr);
    m_requesters.fill(nullptr);
    m_writePos = 0;
    m_readPos = 0;
    m_executePending = false;
}

void CCommandRunner::enqueue(CZrlCommand* command, IZRLFootCB* requester)
{
    // Only the regulator's own statecharts queue, and none queues more than it waits for.
    TCSI_ASSERT(m_commands[m_writePos] == nullptr);
    m_commands[m_writePos] = command;
    m_requesters[m_writePos] = requester;
    m_writePos = nextSlot(m_writePos);
}

void CCommandRunner::enterIdle()
{
    m_state = State::idle;
    executeNext();
}

void CCommandRunner::executeNext()
{
    if (m_executePending || m_commands[m_readPos] == nullptr) {
        return;
    }
    postOrAssert(*this, new evASLExecuteCommand(m_commands[m_readPos], m_requesters[m_readPos]));
    m_commands[m_readPos] = nullptr;
    m_requesters[m_readPos] = nullptr;
    m_readPos = nextSlot(m_readPos);
    m_executePending = true;
}

void CCommandRunner::start(CZrlCommand* command, IZRLFootCB* requester)
{
    m_executePending = false;
    m_running = command;
    command->resetCounters();
    command->execute(requester, this);
}

} // namespace ASL

// NOTE 1: Every command object exists once and is reused, so a cancelled command is told from the
// running one by its address only. The one user that cancels, sewing with the regulator, queues
// the stop-measurement command right after cancelling; a late done of the cancelled sensor-data
// command is therefore dropped instead of ending the stop measurement before its reply. A report
// of a command that was cancelled and queued again since cannot be told apart and is taken.

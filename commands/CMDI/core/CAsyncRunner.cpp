#include "commands/CMDI/core/CAsyncRunner.h"

#include "commands/CMDI/core/CmdiEvents.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace CMDI {

namespace {

constexpr const char* kNoFreeTimerText =
    "No free message timer for the time-out: the timers that scripts may take all run";

} // namespace

// Waits for the execution request and for time-out requests.
class CAsyncRunner_running : public FWK::CLeaf<ICmd::CAsyncRunner> {
public:
    CAsyncRunner_running(ICmd::CAsyncRunner* owner, CAsyncRunner_ROOT* root)
        : CLeaf(owner, root, root, {&ICmd::CAsyncRunner::onRunning, nullptr, nullptr})
    {
    }
};

// A time-out is pending: only its cancellation is taken.
class CAsyncRunner_checkTimeout : public FWK::CLeaf<ICmd::CAsyncRunner> {
public:
    CAsyncRunner_checkTimeout(ICmd::CAsyncRunner* owner, CAsyncRunner_ROOT* root)
        : CLeaf(owner, root, root, {&ICmd::CAsyncRunner::onCheckTimeout, nullptr, nullptr})
    {
    }
};

ICmd::CAsyncRunner::CAsyncRunner(ICmd* command, FwThread* thread)
    : FwReactive(thread, false), m_command(command), m_running(std::make_unique<CAsyncRunner_running>(this, &m_root)),
      m_checkTimeout(std::make_unique<CAsyncRunner_checkTimeout>(this, &m_root))
{
    TCSI_ASSERT(command != nullptr);
    m_root.setDefault(m_running.get());
    setRootState(&m_root);
    TCSI_ASSERT(startBehavior());
}

ICmd::CAsyncRunner::~CAsyncRunner()
{
    setRootState(nullptr);
}

void ICmd::CAsyncRunner::post(FwEvent* event)
{
    TCSI_ASSERT(send(event));
}

void ICmd::CAsyncRunner::postDoExecute()
{
    post(new evCMDIDoExecute);
}

void ICmd::CAsyncRunner::postWaitForTimeout(std::int32_t ms)
{
    post(new evCMDIWaitForTimeout(ms));
}

void ICmd::CAsyncRunner::cancelTimeout()
{
    if (m_timeoutPending.load()) {
        post(new evCMDICancelTimeout);
    }
}

// Without a pending time-out the cancellation finds the runner running, which does not take it.
void ICmd::CAsyncRunner::postRestartTimeout(std::int32_t ms)
{
    post(new evCMDICancelTimeout);
    postWaitForTimeout(ms);
}

void ICmd::CAsyncRunner::onTimeoutExpired()
{
    cancelTimeout();
    if (m_command->isRunning()) {
        m_command->onTimeout();
    }
}

void ICmd::CAsyncRunner::onTimeoutRefused()
{
    cancelTimeout();
    if (m_command->isRunning()) {
        m_command->notifyFailed(kNoFreeTimerText);
    }
}

std::int32_t ICmd::CAsyncRunner::onRunning(std::int32_t eventId)
{
    switch (static_cast<std::int16_t>(eventId)) {
    case evCMDIDoExecute::kId:
        m_command->runAction();
        return kConsumed;
    case evCMDIWaitForTimeout::kId: {
        // A request that was queued before the command ended has no effect.
        if (!m_command->isRunning()) {
            return kConsumed;
        }
        const std::int32_t ms = static_cast<evCMDIWaitForTimeout*>(getCurrentEvent())->getMs();
        if (m_timer == nullptr) {
            m_timer = std::make_unique<CTimeout>(*this);
        }
        // Its expiry comes on this thread, after the state has changed.
        if (!m_timer->start(ms)) {
            // The timers that outside requests may take all run (a script that waits in many
            // branches at once): the command fails instead of the timer table stopping the
            // program, and the machine's own parts keep the reserved ones.
            m_command->notifyFailed(kNoFreeTimerText);
            return kConsumed;
        }
        m_running->exitState();
        m_timeoutPending.store(true);
        m_checkTimeout->enterState();
        return kConsumed;
    }
    default:
        return kNotConsumed;
    }
}

std::int32_t ICmd::CAsyncRunner::onCheckTimeout(std::int32_t eventId)
{
    if (static_cast<std::int16_t>(eventId) != evCMDICancelTimeout::kId) {
        // The execution and time-out requests are discarded here (see the class comment).
        return kNotConsumed;
    }
    m_checkTimeout->exitState();
    m_timer->stop();
    m_timeoutPending.store(false);
    m_running->enterState();
    return kConsumed;
}

bool ICmd::CAsyncRunner::CTimeout::start(std::int32_t ms)
{
    m_remaining = static_cast<std::uint32_t>(ms);
    return startRun();
}

void ICmd::CAsyncRunner::CTimeout::stop()
{
    m_remaining = 0;
    stopTimer();
}

bool ICmd::CAsyncRunner::CTimeout::startRun()
{
    // A longer time runs in several runs of whole ticks, so that what is left stays exact.
    const std::uint32_t longest =
        MSGI::CMsgTimerTable::instance().getLongestTimeMs(MSGI::CMsgTimerTable::Longest::wholeTicks);
    const std::uint32_t run = std::min(m_remaining, longest);
    m_remaining -= run;
    if (!tryStartTimeout(run, Requester::outside)) {
        m_remaining = 0;
        return false;
    }
    return true;
}

void ICmd::CAsyncRunner::CTimeout::onTimeout(MSGI::CMsgTimer*)
{
    if (m_remaining > 0) {
        if (!startRun()) {
            // No timer left for scripts as the next run starts: the slot this run gave back went
            // to another timer meanwhile.
            m_runner.onTimeoutRefused();
        }
        return;
    }
    m_runner.onTimeoutExpired();
}

} // namespace CMDI

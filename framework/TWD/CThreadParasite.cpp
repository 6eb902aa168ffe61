#include "framework/TWD/CThreadParasite.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/THMI/IWorkingThread.h"
#include "framework/TWD/evTWDStop.h"
#include "framework/statecharts/FwState.h"
#include "messaging/TCSI/assertionFailed.h"

namespace TWD {

// The root: entering it by default enters Working.
class CThreadParasite_ROOT : public FWK::CRootState {};

// The heartbeat runs; the stop event leads to Stopped.
class CThreadParasite_Working : public FwLeafState {
public:
    CThreadParasite_Working(CThreadParasite& owner, CThreadParasite_ROOT* root)
        : FwLeafState(root, root), m_owner(owner)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        FwEvent* event = m_owner.getCurrentEvent();
        if (event != nullptr && event->isTypeOf(evTWDStop::kId)) {
            if (std::int32_t result = m_owner.onWorking(eventId)) {
                return result;
            }
        }
        return FwLeafState::takeEvent(eventId);
    }

private:
    CThreadParasite& m_owner;
};

// Stopped for good; handles no event.
class CThreadParasite_Stopped : public FwLeafState {
public:
    explicit CThreadParasite_Stopped(CThreadParasite_ROOT* root) : FwLeafState(root, root) {}
};

CThreadParasite::CThreadParasite(THMI::IWorkingThread* workingThread, std::uint32_t deadlineMs)
    : FwReactive(nullptr), m_deadlineMs(deadlineMs), m_workingThread(workingThread),
      m_root(std::make_unique<CThreadParasite_ROOT>()),
      m_working(std::make_unique<CThreadParasite_Working>(*this, m_root.get())),
      m_stopped(std::make_unique<CThreadParasite_Stopped>(m_root.get()))
{
    m_root->setDefault(m_working.get());
    setRootState(m_root.get());
    TCSI_ASSERT_AT(workingThread != nullptr, 36);

    // Both the statechart and the timer's receiving side run on the supervised thread.
    FwThread* thread = workingThread->getThread();
    FwReactive::setThread(thread, false);
    MSGI::IMsgReceiverThread::setThread(thread);
    startCyclicTimer(deadlineMs / 2);
    std::int64_t now = 0;
    OSSI::getTimeStamp(now);
    m_lastHeartbeat.store(now, std::memory_order_relaxed);
    TCSI_ASSERT_AT(startBehavior(), 44);
}

CThreadParasite::~CThreadParasite()
{
    TCSI_ASSERT_AT(isStopped(), 50);
    // The timer is stopped already; the bases give back its slot and cancel what is queued.
    setRootState(nullptr);
}

void CThreadParasite::sendStop(const SYMI::CConfirmationTokenPtr& token)
{
    TCSI_ASSERT_AT(send(new evTWDStop(token)), 57);
}

bool CThreadParasite::isStopped() const
{
    return m_stopped->isActive();
}

void CThreadParasite::onTimeout(MSGI::CMsgTimer*)
{
    std::int64_t now = 0;
    OSSI::getTimeStamp(now);
    m_lastHeartbeat.store(now, std::memory_order_relaxed);
    if (getTickLatency() / 1000 > static_cast<std::int64_t>(m_deadlineMs)) {
        m_alive.store(false, std::memory_order_relaxed);
    }
}

std::int32_t CThreadParasite::onWorking(std::int32_t eventId)
{
    if (static_cast<std::int16_t>(eventId) != evTWDStop::kId) {
        return kNotConsumed;
    }
    m_working->exitState();
    stopTimer();
    m_stopped->enterState();
    // See NOTE 1: the token goes on in a second stop event behind anything still queued.
    auto* event = static_cast<evTWDStop*>(getCurrentEvent());
    auto* last = new evTWDStop(event->getToken());
    if (!send(last)) {
        delete last;
    }
    return kConsumed;
}

} // namespace TWD

// NOTE 1: the watchdog deletes its parasites on its owner's thread once the stop's token is
// confirmed. A heartbeat that the timer queued just before the stop handler stopped it is still
// in the supervised thread's queue when the stop event goes; were the token let go with the stop
// event, the owner could delete the parasite while the supervised thread is taking that last
// heartbeat. The handler therefore hands the token to a second stop event, queued behind any such
// heartbeat; Stopped does not handle it, and the token goes with it once the heartbeat is done.

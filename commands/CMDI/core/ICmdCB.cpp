#include "commands/CMDI/core/ICmdCB.h"

#include "commands/CMDI/core/CmdiEvents.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwEventQueue.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwState.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"

namespace CMDI {

class CAsyncNotifier_running;

// The notifier's root: entering it enters running.
class CAsyncNotifier_ROOT : public FWK::CRootState {};

// Delivers the outcomes queued for its callback on the thread it is bound to. Its two outcome
// events are members, queued anew for every outcome; the thread's queue holds event pointers,
// so one event may wait in it twice (two nested commands that end back to back).
class ICmdCB::CAsyncNotifier : public FwReactive {
public:
    // A null callback, or a statechart that does not start, stops the program.
    CAsyncNotifier(ICmdCB* callback, FwThread* thread);
    ~CAsyncNotifier() override;

    // Binds the notifier to the thread (null: the framework's main thread) and queues the
    // outcome there; an outcome that the thread refuses is lost.
    void post(bool successful, FwThread* thread);
    // Takes the outcomes still queued out of the bound thread's queue.
    void cancelQueued();

    // The handler of state running.
    std::int32_t onRunning(std::int32_t eventId);

private:
    ICmdCB* m_callback;
    evCMDINotifySuccessful m_successful;
    evCMDINotifyFailed m_failed;
    CAsyncNotifier_ROOT m_root;
    std::unique_ptr<CAsyncNotifier_running> m_running;
};

// The only state: every outcome event goes to the callback.
class CAsyncNotifier_running : public FWK::CLeaf<ICmdCB::CAsyncNotifier> {
public:
    CAsyncNotifier_running(ICmdCB::CAsyncNotifier* owner, CAsyncNotifier_ROOT* root)
        : CLeaf(owner, root, root, {&ICmdCB::CAsyncNotifier::onRunning, nullptr, nullptr})
    {
    }
};

ICmdCB::CAsyncNotifier::CAsyncNotifier(ICmdCB* callback, FwThread* thread)
    : FwReactive(thread, false), m_callback(callback),
      m_running(std::make_unique<CAsyncNotifier_running>(this, &m_root))
{
    TCSI_ASSERT(callback != nullptr);
    m_root.setDefault(m_running.get());
    setRootState(&m_root);
    TCSI_ASSERT(startBehavior());
}

ICmdCB::CAsyncNotifier::~CAsyncNotifier()
{
    // The outcome events die with us: out of the queue with them while they are still alive.
    if (!FwThread::isFrameworkEnding()) {
        cancelQueued();
    }
    setRootState(nullptr);
}

void ICmdCB::CAsyncNotifier::post(bool successful, FwThread* thread)
{
    // Rebound only when the thread changes: the bound thread may be reading the binding.
    FwThread* target = thread != nullptr ? thread : FwDefaultThread::instance(true);
    if (target != getThread()) {
        setThread(target, false);
    }
    FwEvent* event = successful ? static_cast<FwEvent*>(&m_successful) : static_cast<FwEvent*>(&m_failed);
    send(event);
}

void ICmdCB::CAsyncNotifier::cancelQueued()
{
    // Only the queue: the notifier has no timeouts.
    if (FwEventQueue* queue = getThread()->getEventQueue()) {
        queue->cancelEventsFor(this);
    }
}

std::int32_t ICmdCB::CAsyncNotifier::onRunning(std::int32_t eventId)
{
    switch (static_cast<std::int16_t>(eventId)) {
    case evCMDINotifySuccessful::kId:
        m_callback->onCmdSuccessful();
        return kConsumed;
    case evCMDINotifyFailed::kId:
        m_callback->onCmdFailed();
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

ICmdCB::ICmdCB() = default;

ICmdCB::~ICmdCB() = default;

void ICmdCB::postSuccessful()
{
    post(true);
}

void ICmdCB::postFailed()
{
    post(false);
}

void ICmdCB::post(bool successful)
{
    FwThread* thread = getNotifyThread();
    std::lock_guard lock(m_mutex);
    if (m_notifier == nullptr) {
        m_notifier = std::make_unique<CAsyncNotifier>(this, thread);
    }
    m_notifier->post(successful, thread);
}

void ICmdCB::cancelPendingOutcomes()
{
    std::lock_guard lock(m_mutex);
    if (m_notifier != nullptr) {
        m_notifier->cancelQueued();
    }
}

} // namespace CMDI

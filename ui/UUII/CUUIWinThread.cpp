#include "ui/UUII/CUUIWinThread.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwEventQueue.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "framework/statecharts/FwTimeoutScheduler.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/PlatformThread.h"
#include "ui/UUII/IUUIWinMsgAdapter.h"

#include <mutex>

namespace UUII {

MMU_DEFINE_POOLED_CLASS(evUUIStartWinLoop, 8)
MMU_DEFINE_POOLED_CLASS(evUUIGkMessage, 500)
MMU_DEFINE_POOLED_CLASS(evUUITerminateWinLoop, 8)
MMU_DEFINE_POOLED_CLASS(evUUIPrepareTerminateWinLoop, 8)

evUUIGkMessage::~evUUIGkMessage()
{
    delete m_node;
}

namespace {
// Held while the thread is built, and so before the framework's thread-list lock; never taken
// under that lock (the lock order is written in FwThread.h).
std::mutex g_instanceMutex;
CUUIWinThread* g_instance = nullptr;
// What the UI thread's heap grows to by the time Sewing is shown at the first start.
constexpr std::size_t kUiHeapBytes = 4u * 1024u * 1024u;
} // namespace

class CUUIWinThread::CUUIWinThread_ROOT : public FWK::CRootState {};

class CUUIWinThread::CUUIWinThread_running : public FWK::CLeaf<CUUIWinThread> {
public:
    CUUIWinThread_running(CUUIWinThread* owner, CUUIWinThread_ROOT* root)
        : CLeaf(owner, root, root, {&CUUIWinThread::onRunning})
    {
        root->setDefault(this);
    }
};

std::int32_t CUUIWinThread::onRunning(std::int32_t eventId)
{
    FwEvent* event = getCurrentEvent();
    if (event == nullptr) {
        return kNotConsumed;
    }
    switch (static_cast<std::int16_t>(eventId)) {
    case FwEvent::kTimeoutEventId:
        if (static_cast<FwTimeoutEvent*>(event)->getTimeoutId() == kKitTimerTimeoutId) {
            return onKitTimer(static_cast<FwTimeoutEvent*>(event));
        }
        return kNotConsumed;
    case static_cast<std::int16_t>(kEvUUIStartWinLoop):
        return onStartWinLoop(static_cast<evUUIStartWinLoop*>(event));
    case static_cast<std::int16_t>(kEvUUIPrepareTerminateWinLoop):
        return onPrepareTerminateWinLoop(static_cast<evUUIPrepareTerminateWinLoop*>(event));
    case static_cast<std::int16_t>(kEvUUITerminateWinLoop):
        return onTerminateWinLoop();
    case static_cast<std::int16_t>(kEvUUITerminateWinThread):
        return onTerminateWinThread();
    default:
        return kNotConsumed;
    }
}

CUUIWinThread::CUUIWinThread(const char* name, std::int32_t priority)
    : FwThread(name, priority, kFwUiThreadPreset.stackSize, kFwUiThreadPreset.queueSize,
               kFwUiThreadPreset.growableQueue),
      FwReactive(this, true)
{
    CGkMessage::makeEmptyList(m_head, m_tail);
    m_root = new CUUIWinThread_ROOT;
    m_running = new CUUIWinThread_running(this, m_root);
    setRootState(m_root);
}

CUUIWinThread::~CUUIWinThread()
{
    {
        std::lock_guard lock(g_instanceMutex);
        if (g_instance == this) {
            g_instance = nullptr;
        }
    }
    // Before anything that a sender touches: takes the wake lock, and so waits for another thread
    // that still queues an event (the one that ended this thread among them) to let go of this
    // object (NOTE 3).
    setAdapter(nullptr);
    // The nodes still pending belong to their queued events, which the framework frees after this
    // destructor: they are let go of the list here, so that they do not unlink from the sentinels.
    CGkMessage* node = m_head.m_next;
    while (node != &m_tail) {
        CGkMessage* next = node->m_next;
        node->m_next = nullptr;
        node->m_prevLink = nullptr;
        node = next;
    }
    m_head.m_next = nullptr;
    m_tail.m_prevLink = nullptr;
    setRootState(nullptr);
    delete m_running;
    delete m_root;
}

CUUIWinThread* CUUIWinThread::instance()
{
    std::lock_guard lock(g_instanceMutex);
    if (g_instance == nullptr) {
        auto* thread = new CUUIWinThread(kFwUiThreadPreset.name, kFwUiThreadPreset.priority);
        TCSI_ASSERT_AT(g_instance == nullptr, 87);
        g_instance = thread;
        TCSI_ASSERT_AT(thread->startBehavior(), 95);
        thread->FwThread::start();
    }
    return g_instance;
}

CUUIWinThread* CUUIWinThread::existingInstance()
{
    std::lock_guard lock(g_instanceMutex);
    return g_instance;
}

FwReactive* CUUIWinThread::execute()
{
    if (THM::CThreadMGR* threads = THM::CThreadMGR::existingInstance()) {
        threads->registerThread(this, kFwUiThreadPreset.name);
    }
    // The thread builds its windows from thousands of small objects, several megabytes in all.
    platform::prepareThreadHeap(kUiHeapBytes);
    return runEventLoop(nullptr);
}

void CUUIWinThread::prepareTerminateWinLoop(Token token)
{
    TCSI_ASSERT_AT(send(new evUUIPrepareTerminateWinLoop(std::move(token))), 124);
}

void CUUIWinThread::startWinLoop(IUUIWinMsgAdapter* adapter, Token token)
{
    TCSI_ASSERT_AT(send(new evUUIStartWinLoop(adapter, std::move(token))), 135);
}

void CUUIWinThread::terminateWinLoop()
{
    TCSI_ASSERT_AT(send(new evUUITerminateWinLoop), 144);
}

void CUUIWinThread::terminateWinThread()
{
    TCSI_ASSERT_AT(send(new evUUITerminateWinThread), 152);
}

bool CUUIWinThread::queueEvent(FwEvent* event, std::int32_t flag)
{
    FwEventQueue* queue = getEventQueue();
    if (queue != nullptr && queue->isOwnedByCallingThread()) {
        // The UI thread itself: it cannot end under its own feet, and it is not waiting.
        const bool queued = FwThread::queueEvent(event, flag);
        if (queued && m_adapter != nullptr) {
            m_adapter->wakeUp();
        }
        return queued;
    }
    // Another thread: the event may end the UI thread as soon as it is queued, so the queuing and
    // the wake-up are done under the lock that the thread's destructor takes first (NOTE 3).
    std::lock_guard lock(m_wakeMutex);
    const bool queued = FwThread::queueEvent(event, flag);
    if (queued && m_adapter != nullptr) {
        m_adapter->wakeUp();
    }
    return queued;
}

void CUUIWinThread::setAdapter(IUUIWinMsgAdapter* adapter)
{
    IUUIWinMsgAdapter* old = nullptr;
    {
        std::lock_guard lock(m_wakeMutex);
        old = m_adapter;
        m_adapter = adapter;
    }
    if (old != adapter) {
        delete old;
    }
}

void CUUIWinThread::countBusy(bool busy)
{
    if (busy == m_countedBusy) {
        return;
    }
    m_countedBusy = busy;
    if (FwTimeoutScheduler* scheduler = FwTimeoutScheduler::existingInstance()) {
        scheduler->countBusy(busy ? +1 : -1);
    }
}

void CUUIWinThread::storeCloseMessage(GkMessage* out)
{
    *out = GkMessage(GkThing::GetPresentationManager(), GkMessage::kTerminate);
}

FwReactive* CUUIWinThread::runEventLoop(GkMessage* out)
{
    m_startToken = nullptr;
    FwEventQueue* queue = getEventQueue();
    FwReactive* last = nullptr;
    while (!m_ending) {
        // Busy from here until the thread waits; a pass that hands the kit a message stays busy
        // while the kit works on it (NOTE 1).
        countBusy(true);
        // The thread that runs the loop owns the queue (see FwThread::dispatchQueuedEvents). The
        // UI thread is never a guarded thread, so the loop takes no dispatch guard.
        queue->claimOwnership();
        while (FwEvent* event = queue->get()) {
            const std::int16_t id = event->getId();
            FwReactive* destination = event->getDestination();
            if (destination == this && id == static_cast<std::int16_t>(kEvUUIGkMessage)) {
                // A kit message's turn: it goes to the kit, never to the statechart. Purged ones,
                // and any the thread body itself meets, are dropped with their node.
                const CGkMessage* node = static_cast<evUUIGkMessage*>(event)->m_node;
                const bool handOut = out != nullptr && node != nullptr && node->m_valid;
                if (handOut) {
                    *out = node->m_message;
                }
                event->freeEvent();
                if (handOut) {
                    return last;
                }
                continue;
            }
            std::int32_t result = id == FwEvent::kEndThreadEventId ? kTerminated : kConsumed;
            if (destination != nullptr && id != FwEvent::kCancelledEventId) {
                // A statechart inside an action that runs a modal kit loop is still in its
                // dispatch: its mark is cleared so that it takes its events from the nested loop.
                destination->clearBusy();
                result = destination->consumeEvent(event);
            }
            if (event->getDeleteAfterConsume()) {
                event->freeEvent();
            }
            if (platform::threadMustEnd()) {
                // Given up from outside: this object may be gone (see FwThread's NOTE 1).
                if (out != nullptr) {
                    storeCloseMessage(out);
                }
                return nullptr;
            }
            last = destination;
            if (result != kTerminated) {
                continue;
            }
            FwThread* destinationThread = destination != nullptr ? destination->getThread() : nullptr;
            if (destination == nullptr ||
                (destinationThread != nullptr && destinationThread->getOsThreadId() == platform::currentThreadId() &&
                 destination->isActiveObject())) {
                m_ending = true;
                m_lastOnEnd = destination;
                break;
            }
            if (destination->shouldDeleteOnTerminate()) {
                delete destination;
                last = nullptr;
            } else {
                destination->setReachedTerminate();
            }
        }
        if (m_ending) {
            break;
        }
        countBusy(false);
        if (out == nullptr && m_adapter != nullptr) {
            // The window loop; its kit pulls messages through nested passes of this loop.
            m_adapter->run(m_startToken);
            if (platform::threadMustEnd()) {
                return nullptr;
            }
            setAdapter(nullptr);
            continue;
        }
        if (m_adapter != nullptr) {
            m_adapter->beforeWait();
            m_adapter->waitForWork(queue);
        } else {
            queue->pend();
        }
    }
    countBusy(false);
    if (out != nullptr) {
        storeCloseMessage(out);
    }
    return m_lastOnEnd;
}

void CUUIWinThread::postGkMessage(const GkMessage* message)
{
    if (message == nullptr || m_adapter == nullptr) {
        return;
    }
    auto* node = new CGkMessage(message);
    node->insertBefore(&m_tail);
    TCSI_ASSERT_AT(send(new evUUIGkMessage(node)), 412);
}

void CUUIWinThread::foldGkMessage(const GkMessage* message)
{
    if (message == nullptr) {
        return;
    }
    CGkMessage* into = nullptr;
    for (CGkMessage* node = m_head.m_next; node != &m_tail; node = node->m_next) {
        if (GkMessageQueue::EndsFold(*message, node->m_message)) {
            into = nullptr;
        } else if (into == nullptr && node->m_valid && GkMessageQueue::FoldsInto(*message, node->m_message)) {
            into = node;
        }
    }
    if (into != nullptr) {
        into->m_message = *message;
        return;
    }
    postGkMessage(message);
}

void CUUIWinThread::purgeGkMessages(const GkThing* thing)
{
    for (CGkMessage* node = m_head.m_next; node != &m_tail; node = node->m_next) {
        if (node->m_message.target == thing) {
            node->m_valid = false;
        }
    }
}

std::size_t CUUIWinThread::getPendingGkMessageCount() const
{
    std::size_t count = 0;
    for (const CGkMessage* node = m_head.m_next; node != &m_tail; node = node->m_next) {
        ++count;
    }
    return count;
}

bool CUUIWinThread::copyScreenToClipboard()
{
    if (m_adapter == nullptr) {
        return false;
    }
    m_adapter->copyScreenToClipboard();
    return true;
}

void CUUIWinThread::setKitTimerQueue(GkMessageQueue* queue)
{
    if (queue == m_kitTimerQueue) {
        return;
    }
    const bool wasTicking = m_kitTimerQueue != nullptr;
    m_kitTimerQueue = queue;
    if (queue == nullptr) {
        unscheduleTimeout(kKitTimerTimeoutId, this);
    } else if (!wasTicking) {
        scheduleTimeout(kKitTimerMs, kKitTimerTimeoutId, this);
    }
}

std::int32_t CUUIWinThread::onKitTimer(FwTimeoutEvent* timeout)
{
    if (m_kitTimerQueue == nullptr) {
        return kConsumed;
    }
    // The next tick keeps to the period's grid of the first, however late this one is taken;
    // periods missed meanwhile give no ticks of their own (NOTE 2).
    std::uint32_t late = 0;
    if (FwTimeoutScheduler* scheduler = FwTimeoutScheduler::existingInstance()) {
        late = scheduler->getCurrentTime() - timeout->getDueTime();
    }
    const auto period = static_cast<std::uint32_t>(kKitTimerMs);
    scheduleTimeout(static_cast<std::int32_t>(period - late % period), kKitTimerTimeoutId, this);
    m_kitTimerQueue->TimerTick();
    return kConsumed;
}

std::int32_t CUUIWinThread::onStartWinLoop(evUUIStartWinLoop* event)
{
    TCSI_ASSERT_AT(m_adapter == nullptr, 462);
    setAdapter(event->m_adapter);
    event->m_adapter = nullptr;
    m_startToken = event->m_token;
    return kConsumed;
}

std::int32_t CUUIWinThread::onPrepareTerminateWinLoop(evUUIPrepareTerminateWinLoop* event)
{
    if (m_adapter != nullptr) {
        m_adapter->prepareTerminate(event->m_token);
    } else if (event->m_token.get() != nullptr) {
        event->m_token->reportFailure();
    }
    return kConsumed;
}

std::int32_t CUUIWinThread::onTerminateWinLoop()
{
    if (m_adapter != nullptr) {
        GkMessage close(GkThing::GetPresentationManager(), GkMessage::kTerminate);
        postGkMessage(&close);
    }
    return kConsumed;
}

std::int32_t CUUIWinThread::onTerminateWinThread()
{
    m_running->exitState();
    m_root->setSubState(nullptr);
    m_root->setActiveLeaf(nullptr);
    setReachedTerminate();
    return kConsumed;
}

} // namespace UUII

// NOTE 1: the timer manager's busy count keeps simulated time from jumping while a framework
// thread works. The UI thread works from the moment it takes its events until it waits; between
// two kit Receives the kit works on the message handed out, so the count stays up across that
// return and the next pass does not count again.

// NOTE 2: a tick is taken when the UI thread comes to its timeout, which may be well after the
// timeout fell due (a busy kit, or framework time given in a burst). Timing the next tick from
// then would stretch every period by that delay, so the next is set on the grid of the first. A
// tick more than a period late stands for the missed ones, as the window timer's messages of the
// desktop did: the kit's timers count periods of the tick, not of real time.

// NOTE 3: another thread that queues an event for the UI thread then calls the adapter's wakeUp,
// so that a window loop blocked in its own wait serves the event. The event may be the one that
// ends the thread (its terminate event, the framework's end event), and the thread deletes itself
// as it ends: a sender that touched this object after its put could find it gone. So other
// threads put and wake under the wake lock, and the destructor takes that lock before anything
// else. The lock ranks below the thread list's lock (end events are queued under it) and above
// the event queue's mutex; the adapter's wakeUp runs under it and must take neither.

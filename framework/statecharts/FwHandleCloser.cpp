/*
 * Closes the handles of ended threads on a thread of its own, because a thread cannot wait for its
 * own end. An ending thread passes its handle to closeLater, which queues it as an event; the
 * closer's loop dispatches the event to dispatchToRoot, and the close function waits and closes.
 * The one closer is shared through g_closer under g_mutex, and m_threadEnded tells senders to stop
 * queueing and close the handle themselves.
 */
#include "framework/statecharts/FwHandleCloser.h"

#include "framework/statecharts/FwEventQueue.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsThread.h"
#include "framework/statecharts/FwThread.h"

#include <mutex>

namespace {

// The closer's event: it carries the handle of a thread that has ended or is ending.
class CloseHandleEvent : public FwEvent {
public:
    explicit CloseHandleEvent(platform::ThreadHandle handle)
        : FwEvent(FwHandleCloser::kCloseHandleEventId), m_handle(handle)
    {
    }
    platform::ThreadHandle getHandle() const { return m_handle; }

private:
    platform::ThreadHandle m_handle;
};

// The closer's thread is owned by the closer: when its loop ends it is only cleaned up.
class CloserThread : public FwThread {
public:
    CloserThread() : FwThread(kFwHandleCloserThreadPreset) { setGuarded(true); }
    void destroyThread() override { cleanupThread(); }
};

std::mutex g_mutex;
FwHandleCloser* g_closer = nullptr;

constexpr std::int32_t kCloserEndWaitMs = 1000;

} // namespace

void fwCloseThreadHandle(platform::ThreadHandle handle)
{
    // The wait comes first because the handle is no longer valid for waiting once closed.
    platform::waitForThread(handle, -1);
    platform::closeThreadHandle(handle);
}

void fwEndCurrentThread(platform::ThreadHandle handle)
{
    // Must come before the thread ends itself: nothing after that call runs.
    FwHandleCloser::closeLater(handle);
    platform::endCurrentThread();
}

// Deletes the closer when the process exits.
struct FwHandleCloser::Holder {
    ~Holder()
    {
        // The mutex is not re-entrant and is held during the delete, so the closer's destructor
        // must not call instance or existingInstance.
        std::lock_guard lock(g_mutex);
        delete g_closer;
        g_closer = nullptr;
    }
};

FwHandleCloser::FwHandleCloser(FwCloseHandleFunction closeFunction)
    : FwReactive(new CloserThread), m_closerThread(getThread()), m_closeFunction(closeFunction)
{
}

FwHandleCloser::~FwHandleCloser()
{
    // The loop is ended before the queue is drained, and the thread object goes last because the
    // queue is reached through it.
    endOwnThread();
    m_closerThread->lockGuard();
    FwThread::setFrameworkEnding(true);
    closeQueuedHandles();
    m_closerThread->unlockGuard();
    delete m_closerThread;
}

FwHandleCloser* FwHandleCloser::instance(FwCloseHandleFunction closeFunction)
{
    static Holder holder;
    std::lock_guard lock(g_mutex);
    // The close function counts only when the closer is built; a later call with another one gets
    // the existing closer unchanged.
    if (g_closer == nullptr) {
        g_closer = new FwHandleCloser(closeFunction);
    }
    return g_closer;
}

FwHandleCloser* FwHandleCloser::existingInstance()
{
    std::lock_guard lock(g_mutex);
    return g_closer;
}

void FwHandleCloser::closeLater(platform::ThreadHandle handle)
{
    FwHandleCloser* closer = existingInstance();
    if (closer != nullptr && !closer->m_threadEnded) {
        auto* event = new CloseHandleEvent(handle);
        if (closer->send(event)) {
            return;
        }
        // A failed send leaves the event with this function, which deletes it and falls through to
        // close the handle directly.
        delete event;
    }
    // No closer to wait for the thread: the handle is released now (threads end on their own).
    platform::closeThreadHandle(handle);
}

void FwHandleCloser::endThread()
{
    if (FwHandleCloser* closer = existingInstance()) {
        closer->endOwnThread();
    }
}

void FwHandleCloser::endOwnThread()
{
    if (m_threadEnded || !isBehaviorStarted()) {
        return;
    }
    // A duplicate handle lets the wait below go on without relying on the one the thread object
    // holds.
    platform::ThreadHandle handle = platform::duplicateThreadHandle(m_closerThread->getOsHandle());
    // On the closer's own thread the wait could only time out, so nothing is queued and the thread
    // stays marked as running.
    if (m_closerThread->getOsThreadId() == platform::currentThreadId()) {
        platform::closeThreadHandle(handle);
        return;
    }
    m_closerThread->queueEvent(new FwEvent(FwEvent::kEndThreadEventId), 0);
    if (FwOsServiceFactory::instance().waitOnThread(handle, kCloserEndWaitMs)) {
        // Set only after a successful wait; after a timeout the flag stays false, so a later call
        // tries again.
        m_threadEnded = true;
    } else {
        platform::closeThreadHandle(handle);
    }
}

// Handles still queued when the closer's thread has ended are released without waiting.
void FwHandleCloser::closeQueuedHandles()
{
    FwEventQueue* queue = m_closerThread->getEventQueue();
    if (queue == nullptr) {
        return;
    }
    while (FwEvent* event = queue->get()) {
        if (event->getId() == kCloseHandleEventId) {
            platform::closeThreadHandle(static_cast<CloseHandleEvent*>(event)->getHandle());
        }
        if (event->getDeleteAfterConsume()) {
            event->freeEvent();
        }
    }
}

bool FwHandleCloser::startBehavior()
{
    bool result = FwReactive::startBehavior();
    // Started after the base class call, so that the behaviour is set up before the loop begins to
    // dispatch.
    m_closerThread->start();
    return result;
}

void FwHandleCloser::enterRootDefault()
{
    m_started = 1;
    // State 1 is the single working state; before it is entered, dispatchToRoot consumes nothing.
    m_state = 1;
}

std::int32_t FwHandleCloser::dispatchToRoot(std::int32_t eventId)
{
    if (eventId != kCloseHandleEventId || m_state != 1) {
        return kNotConsumed;
    }
    // With fwCloseThreadHandle this blocks until the thread behind the handle has ended, so
    // handles are closed one at a time and a slow thread holds up those queued after it.
    m_closeFunction(static_cast<CloseHandleEvent*>(getCurrentEvent())->getHandle());
    return kConsumed;
}

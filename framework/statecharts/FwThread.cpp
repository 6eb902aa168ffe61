#include "framework/statecharts/FwThread.h"

#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwEventQueue.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsThread.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwTimeoutScheduler.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

// The list of every constructed framework thread. Threads enter and leave it on different
// threads, so it has a mutex of its own. Never destroyed (threads may leave it during exit).
// The lock order around its mutex is written in FwThread.h.
struct ThreadList {
    std::recursive_mutex mutex;
    std::vector<FwThread*> threads;
};

ThreadList& threadList()
{
    static ThreadList* list = new ThreadList;
    return *list;
}

std::atomic<bool> g_frameworkEnding{false};

constexpr std::int32_t kEndWaitMs = 1000;

void adjustBusyCount(std::int32_t delta)
{
    if (FwTimeoutScheduler* scheduler = FwTimeoutScheduler::existingInstance()) {
        scheduler->countBusy(delta);
    }
}

} // namespace

FwThread::FwThread(const char* name, std::int32_t priority, std::uint32_t stackSize, std::uint32_t queueSize,
                   bool growableQueue)
{
    enterList();
    m_osThread = FwOsServiceFactory::instance().createThread(&FwThread::threadEntry, this, name, stackSize);
    m_queue = new FwEventQueue(growableQueue, queueSize);
    m_osThread->setPriority(priority);
}

FwThread::FwThread(const FwThreadPreset& preset)
    : FwThread(preset.name, preset.priority, preset.stackSize, preset.queueSize, preset.growableQueue)
{
}

FwThread::FwThread(WrapCurrentThread, const FwThreadPreset& preset)
{
    enterList();
    FwOsServiceFactory& factory = FwOsServiceFactory::instance();
    m_osThread = factory.createWrapperThread(factory.getCurrentThreadId());
    m_queue = new FwEventQueue(preset.growableQueue, preset.queueSize);
}

FwThread::~FwThread()
{
    cleanupThread();
}

void FwThread::enterList()
{
    ThreadList& list = threadList();
    std::lock_guard lock(list.mutex);
    if (std::find(list.threads.begin(), list.threads.end(), this) == list.threads.end()) {
        list.threads.push_back(this);
    }
}

void FwThread::destroyThread()
{
    delete this;
}

void FwThread::cleanupThread()
{
    if (m_cleanedUp) {
        return;
    }
    m_cleanedUp = true;
    {
        ThreadList& list = threadList();
        std::lock_guard lock(list.mutex);
        list.threads.erase(std::remove(list.threads.begin(), list.threads.end(), this), list.threads.end());
    }
    FwOsThread* osThread = m_osThread;
    bool onOwnThread = osThread != nullptr && osThread->isCurrentThread();
    if (osThread != nullptr && !onOwnThread) {
        // Deleting the OS thread object of another thread ends that thread.
        delete osThread;
        m_osThread = nullptr;
    }
    releaseQueuedEvents();
    delete m_queue;
    m_queue = nullptr;
    // A thread that deletes itself while it dispatches still holds its guard; any other caller
    // (the loop has ended, or another thread cleans up) does not, and must not unlock it.
    if (m_guarded) {
        releaseGuardIfHeld();
    }
    if (onOwnThread) {
        // Last: when it still owns the thread, this ends the calling thread.
        m_osThread = nullptr;
        delete osThread;
    }
}

void FwThread::lockGuard()
{
    m_guard.lock();
    m_guardOwner.store(platform::currentThreadId(), std::memory_order_relaxed);
    ++m_guardDepth;
}

void FwThread::unlockGuard()
{
    // Unlocking a mutex that another thread holds, or nobody, is undefined: such a call is
    // ignored.
    if (m_guardOwner.load(std::memory_order_relaxed) != platform::currentThreadId()) {
        return;
    }
    if (--m_guardDepth == 0) {
        m_guardOwner.store(0, std::memory_order_relaxed);
    }
    m_guard.unlock();
}

void FwThread::releaseGuardIfHeld()
{
    // Only the holder ever stores its own id here, so a match cannot change under our feet.
    while (m_guardOwner.load(std::memory_order_relaxed) == platform::currentThreadId()) {
        unlockGuard();
    }
}

// Events still queued when the thread goes away are never dispatched; free them as the loop
// would have.
void FwThread::releaseQueuedEvents()
{
    if (m_queue == nullptr) {
        return;
    }
    while (FwEvent* event = m_queue->get()) {
        if (event->getDeleteAfterConsume()) {
            event->freeEvent();
        }
    }
}

bool FwThread::dispatchQueuedEvents(FwReactive** last)
{
    // The thread that runs the loop owns the queue: its sends to its own objects skip the
    // queue's lock (see FwOsMessageQueue).
    m_queue->claimOwnership();
    for (;;) {
        if (m_guarded) {
            lockGuard();
        }
        FwEvent* event = m_queue->get();
        if (event == nullptr) {
            if (m_guarded) {
                unlockGuard();
            }
            return false;
        }
        std::int32_t result =
            event->getId() == FwEvent::kEndThreadEventId ? FwReactive::kTerminated : FwReactive::kConsumed;
        FwReactive* destination = event->getDestination();
        if (destination != nullptr && event->getId() != FwEvent::kCancelledEventId) {
            result = destination->consumeEvent(event);
        }
        if (event->getDeleteAfterConsume()) {
            event->freeEvent();
        }
        if (platform::threadMustEnd()) {
            // This thread was given up (see FwThread::threadEntry); its objects may be gone.
            *last = nullptr;
            return true;
        }
        *last = destination;
        if (result == FwReactive::kTerminated) {
            if (destination == nullptr) {
                if (m_guarded) {
                    unlockGuard();
                }
                return true;
            }
            FwThread* destinationThread = destination->getThread();
            if (destinationThread != nullptr && destinationThread->getOsThreadId() == platform::currentThreadId() &&
                destination->isActiveObject()) {
                if (m_guarded) {
                    unlockGuard();
                }
                return true;
            }
            if (destination->shouldDeleteOnTerminate()) {
                delete destination;
                *last = nullptr;
            } else {
                destination->setReachedTerminate();
            }
        }
        if (m_guarded) {
            unlockGuard();
        }
    }
}

FwReactive* FwThread::execute()
{
    FwReactive* last = nullptr;
    for (;;) {
        adjustBusyCount(+1);
        if (dispatchQueuedEvents(&last)) {
            if (!platform::threadMustEnd()) {
                adjustBusyCount(-1);
            }
            return last;
        }
        adjustBusyCount(-1);
        m_queue->pend();
    }
}

std::uint32_t FwThread::threadEntry(void* raw)
{
    auto* thread = static_cast<FwThread*>(raw);
    FwReactive* last = thread->execute();
    if (platform::threadMustEnd()) {
        // The thread was terminated from outside while it dispatched, or ended itself by
        // deleting its own thread object: the object is gone, touch nothing (NOTE 1).
        return 0;
    }
    FwThreadEndCallback endCallback = nullptr;
    platform::ThreadHandle handle = nullptr;
    bool destroy = false;
    {
        // Under the list's lock: a thread no longer in the list has been taken over by
        // destroyAllThreads, which deletes it. One that is to be destroyed here leaves the list
        // under the lock, so that nobody else takes it over, and is destroyed after the lock is
        // released (no destructor runs under it: see FwThread.h).
        ThreadList& list = threadList();
        std::lock_guard lock(list.mutex);
        auto found = std::find(list.threads.begin(), list.threads.end(), thread);
        if (found == list.threads.end()) {
            return 0;
        }
        FwOsThread* osThread = thread->getOsThread();
        osThread->getEndCallback(&endCallback, &handle, true);
        osThread->setEndInDestructor(false);
        if (last != nullptr && !last->shouldDeleteOnTerminate()) {
            last->setReachedTerminate();
        } else {
            list.threads.erase(found);
            destroy = true;
        }
    }
    if (destroy) {
        thread->destroyThread();
    }
    endCallback(handle);
    return 0;
}

bool FwThread::queueEvent(FwEvent* event, std::int32_t flag)
{
    return m_queue != nullptr && m_queue->put(event, flag);
}

void FwThread::cancelEvent(FwEvent* event)
{
    event->setId(FwEvent::kCancelledEventId);
}

void FwThread::cancelEvents(FwReactive* reactive)
{
    if (FwTimeoutScheduler* scheduler = FwTimeoutScheduler::existingInstance()) {
        scheduler->cancelTimeouts(FwEvent::kAnyEventId, reactive);
    }
    if (m_queue != nullptr) {
        m_queue->cancelEventsFor(reactive);
    }
}

void FwThread::scheduleTimeout(std::int32_t delayMs, std::int32_t timeoutId, FwReactive* reactive, std::int32_t)
{
    FwTimeoutEvent* timeout = reactive->createTimeout(timeoutId, delayMs);
    if (timeout == nullptr) {
        return;
    }
    if (FwTimeoutScheduler* scheduler = FwTimeoutScheduler::existingInstance()) {
        scheduler->setTimeout(timeout);
    } else {
        reactive->releaseTimeout(timeout);
    }
}

void FwThread::unscheduleTimeout(std::int32_t timeoutId, FwReactive* reactive)
{
    if (FwTimeoutScheduler* scheduler = FwTimeoutScheduler::existingInstance()) {
        scheduler->cancelTimeouts(timeoutId, reactive);
    }
}

void FwThread::start()
{
    if (m_osThread != nullptr) {
        m_osThread->start();
    }
}

std::uint32_t FwThread::getOsThreadId() const
{
    return m_osThread != nullptr ? m_osThread->getOsThreadId() : 0;
}

platform::ThreadHandle FwThread::getOsHandle() const
{
    return m_osThread != nullptr ? m_osThread->getHandle() : nullptr;
}

void FwThread::setPriority(std::int32_t priority)
{
    if (m_osThread != nullptr) {
        m_osThread->setPriority(priority);
    }
}

std::int32_t FwThread::getPriority() const
{
    return m_osThread != nullptr ? m_osThread->getPriority() : 0;
}

bool FwThread::isFrameworkEnding()
{
    return g_frameworkEnding.load();
}

void FwThread::setFrameworkEnding(bool ending)
{
    g_frameworkEnding.store(ending);
}

FwThread* FwThread::findByOsThreadId(std::uint32_t osThreadId)
{
    ThreadList& list = threadList();
    std::lock_guard lock(list.mutex);
    for (FwThread* thread : list.threads) {
        if (thread->getOsThreadId() == osThreadId) {
            return thread;
        }
    }
    return nullptr;
}

FwThread* FwThread::endOtherThreads(FwThread* except)
{
    setFrameworkEnding(true);
    FwThread* callers = nullptr;
    std::vector<platform::ThreadHandle> handles;
    FwThread* main = FwDefaultThread::instance(false);
    {
        // The list stays locked while the end events go out, so that no thread can delete
        // itself under our feet; threads that end take the lock to leave the list afterwards.
        ThreadList& list = threadList();
        std::lock_guard lock(list.mutex);
        for (FwThread* thread : list.threads) {
            if (thread == main || thread == except) {
                continue;
            }
            handles.push_back(platform::duplicateThreadHandle(thread->getOsHandle()));
            if (thread->getOsThreadId() == platform::currentThreadId()) {
                callers = thread;
            } else {
                thread->queueEvent(new FwEvent(FwEvent::kEndThreadEventId), 0);
            }
        }
    }
    FwOsServiceFactory& factory = FwOsServiceFactory::instance();
    for (platform::ThreadHandle handle : handles) {
        if (!factory.waitOnThread(handle, kEndWaitMs)) {
            platform::closeThreadHandle(handle);
        }
    }
    if (main != nullptr && main->getOsThread() != nullptr && main->getOsThreadId() != platform::currentThreadId()) {
        platform::ThreadHandle handle = platform::duplicateThreadHandle(main->getOsHandle());
        main->queueEvent(new FwEvent(FwEvent::kEndThreadEventId), 0);
        if (!factory.waitOnThread(handle, kEndWaitMs)) {
            platform::closeThreadHandle(handle);
        }
    }
    return callers;
}

FwThread* FwThread::destroyAllThreads()
{
    setFrameworkEnding(true);
    FwThread* callers = nullptr;
    FwThread* main = FwDefaultThread::instance(false);
    std::vector<FwThread*> threads;
    {
        ThreadList& list = threadList();
        std::lock_guard lock(list.mutex);
        threads.swap(list.threads);
    }
    for (FwThread* thread : threads) {
        if (!thread->isActiveThread() || thread == main) {
            continue;
        }
        if (thread->getOsThreadId() == platform::currentThreadId()) {
            callers = thread;
        } else {
            thread->destroyThread();
        }
    }
    return callers;
}

// NOTE 1: a thread that does not end within the end wait is deleted from outside. Its host
// thread cannot be killed, so it is told to end (platform::terminateThread) and, when its
// dispatch returns, the loop sees platform::threadMustEnd and leaves without touching the
// deleted thread object. The same path serves a thread that deletes its own thread object
// (its OS thread object then ends the calling thread).

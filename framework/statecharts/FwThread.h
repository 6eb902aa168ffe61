#pragma once
// A framework thread: an OS thread with an event queue and a loop that hands each event to its
// destination reactive object, one at a time. Created suspended; start() lets it run. Every
// constructed thread is in the framework's thread list until it is cleaned up.
//
// Lock order around the thread list (its lock is a global one, kept in FwThread.cpp):
//   1. a lock held while a thread is built or looked up by its owner (for example the UI
//      thread's instance lock, CUUIWinThread::instance) may be held when the list's lock is
//      taken, never the other way round;
//   2. the list's lock, then a thread's event-queue mutex (end events are posted while the list
//      is locked).
// No destructor runs while the list's lock is held: a thread that ends takes itself off the
// list under the lock and is destroyed after it is released, so a destructor may take any lock
// of rank 1 (~CUUIWinThread takes its instance lock).
#include "framework/statecharts/FwGuardedObject.h"
#include "framework/statecharts/FwMemoryManager.h"
#include "framework/statecharts/FwThreadPresets.h"
#include "platform/PlatformThread.h"

#include <atomic>
#include <cstdint>

class FwEvent;
class FwEventQueue;
class FwOsThread;
class FwReactive;

class FwThread {
public:
    FwThread(const char* name, std::int32_t priority, std::uint32_t stackSize, std::uint32_t queueSize,
             bool growableQueue);
    explicit FwThread(const FwThreadPreset& preset = kFwDefaultThreadPreset);
    virtual ~FwThread();

    FwThread(const FwThread&) = delete;
    FwThread& operator=(const FwThread&) = delete;

    virtual void destroyThread();
    virtual void cleanupThread();
    // The event loop; returns the last reactive object it handled (null after an end event).
    virtual FwReactive* execute();
    virtual bool queueEvent(FwEvent* event, std::int32_t flag);
    virtual void cancelEvent(FwEvent* event);
    virtual void cancelEvents(FwReactive* reactive);
    virtual void scheduleTimeout(std::int32_t delayMs, std::int32_t timeoutId, FwReactive* reactive,
                                 std::int32_t extra = 0);
    virtual void unscheduleTimeout(std::int32_t timeoutId, FwReactive* reactive);
    virtual bool isActiveThread() const { return m_active; }
    // True once cleanupThread has run: the queue is gone and the loop must not run again.
    bool isCleanedUp() const { return m_cleanedUp; }
    virtual void start();
    virtual FwEventQueue* getEventQueue() { return m_queue; }

    std::uint32_t getOsThreadId() const;
    platform::ThreadHandle getOsHandle() const;
    FwOsThread* getOsThread() const { return m_osThread; }
    void setPriority(std::int32_t priority);
    std::int32_t getPriority() const;
    // The guard a guarded thread holds while it dispatches; re-entrant. An unlock by a thread
    // that does not hold it is ignored.
    void lockGuard();
    void unlockGuard();
    // Lets go of the guard when (and as often as) the calling thread holds it; a guard held by
    // another thread, or by nobody, is left alone.
    void releaseGuardIfHeld();
    void setGuarded(bool guarded) { m_guarded = guarded; }

    // Asks every thread but the main thread and except to end, and waits up to 1000 ms for
    // each; then the same for the main thread. Returns the thread that runs the caller, if any.
    static FwThread* endOtherThreads(FwThread* except);
    // Empties the thread list, deleting every active thread but the main thread and the one
    // that runs the caller, which it returns.
    static FwThread* destroyAllThreads();
    static bool isFrameworkEnding();
    static void setFrameworkEnding(bool ending);
    // The framework thread whose OS thread has the id, or null.
    static FwThread* findByOsThreadId(std::uint32_t osThreadId);

    static std::uint32_t threadEntry(void* thread);

protected:
    // For threads that wrap the calling OS thread instead of creating one.
    struct WrapCurrentThread {};
    FwThread(WrapCurrentThread, const FwThreadPreset& preset);
    void setOsThread(FwOsThread* osThread) { m_osThread = osThread; }

    // One pass of the loop over the queued events; true when the loop must stop.
    bool dispatchQueuedEvents(FwReactive** last);

private:
    void enterList();
    void releaseQueuedEvents();

    FwOsThread* m_osThread = nullptr;
    bool m_active = true;
    FwEventQueue* m_queue = nullptr;
    bool m_guarded = false;
    FwGuardedObject m_guard;
    // The OS thread id that holds m_guard (0: nobody) and how often; the depth is touched only
    // by the holder.
    std::atomic<std::uint32_t> m_guardOwner{0};
    std::uint32_t m_guardDepth = 0;
    bool m_cleanedUp = false;
};

#pragma once
// The framework's only way to the operating system: it makes threads, mutexes, semaphores,
// event flags, tick timers and message queues, and answers a few queries. One static object.
#include "framework/statecharts/FwTickTimer.h"
#include "platform/PlatformThread.h"

#include <cstdint>

class FwOsThread;
class FwOsMutex;
class FwOsSemaphore;
class FwOsEventFlag;
class FwOsMessageQueue;

class FwOsServiceFactory : public FwAbstractTickTimerFactory {
public:
    static FwOsServiceFactory& instance();

    FwOsMessageQueue* createMessageQueue(bool growable, std::uint32_t size);
    FwOsEventFlag* createEventFlag();
    // The thread is created suspended; the name is not used by the host.
    FwOsThread* createThread(platform::ThreadEntry entry, void* argument, const char* name, std::uint32_t stackSize);
    // A thread object for the calling thread, which must have the given id.
    FwOsThread* createWrapperThread(std::uint32_t threadId);
    FwOsMutex* createMutex();
    FwOsSemaphore* createSemaphore(std::uint32_t unused, std::int32_t initialCount, std::int32_t maximumCount,
                                   const char* name);
    FwTickTimer* createTickTimer(std::uint32_t tickMs, FwTickCallback callback, void* argument);
    FwTickTimer* createIdleTimer(FwTickCallback callback, void* argument) override;
    FwTickTimer* createRealTimeTimer(std::uint32_t tickMs, FwTickCallback callback, void* argument) override
    {
        return createTickTimer(tickMs, callback, argument);
    }
    std::uint32_t getCurrentThreadId() const;
    // Blocks the calling thread for ms milliseconds: on the installed tick source's time when it
    // keeps one of its own (a test's manual tick), otherwise on the operating system's clock.
    void sleep(std::uint32_t ms) const;
    // True when the thread ended within ms; its handle is then closed. Otherwise the handle stays
    // open and the caller decides.
    bool waitOnThread(platform::ThreadHandle handle, std::int32_t ms) const;
};

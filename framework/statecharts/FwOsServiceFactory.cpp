#include "framework/statecharts/FwOsServiceFactory.h"

#include "framework/statecharts/FwOsMessageQueue.h"
#include "framework/statecharts/FwOsSync.h"
#include "framework/statecharts/FwOsThread.h"
#include "framework/statecharts/FwOsTickTimer.h"

#include <new>

FwOsServiceFactory& FwOsServiceFactory::instance()
{
    // Never destroyed: threads may still ask for it while the process exits.
    alignas(FwOsServiceFactory) static unsigned char storage[sizeof(FwOsServiceFactory)];
    static FwOsServiceFactory* factory = new (storage) FwOsServiceFactory;
    return *factory;
}

FwOsMessageQueue* FwOsServiceFactory::createMessageQueue(bool growable, std::uint32_t size)
{
    return new FwOsMessageQueue(growable, size);
}

FwOsEventFlag* FwOsServiceFactory::createEventFlag()
{
    return new FwOsEventFlag;
}

FwOsThread* FwOsServiceFactory::createThread(platform::ThreadEntry entry, void* argument, const char*,
                                             std::uint32_t stackSize)
{
    std::uint32_t id = 0;
    platform::ThreadHandle handle = platform::createThread(entry, argument, stackSize, true, &id);
    return new FwOsThread(handle, id, false);
}

FwOsThread* FwOsServiceFactory::createWrapperThread(std::uint32_t threadId)
{
    return new FwOsThread(platform::openCurrentThread(), threadId, true);
}

FwOsMutex* FwOsServiceFactory::createMutex()
{
    return new FwOsMutex;
}

FwOsSemaphore* FwOsServiceFactory::createSemaphore(std::uint32_t, std::int32_t initialCount, std::int32_t maximumCount,
                                                   const char*)
{
    return new FwOsSemaphore(initialCount, maximumCount);
}

FwTickTimer* FwOsServiceFactory::createTickTimer(std::uint32_t tickMs, FwTickCallback callback, void* argument)
{
    return new FwOsTickTimer(tickMs, callback, argument, platform::kPriorityNormal);
}

FwTickTimer* FwOsServiceFactory::createIdleTimer(FwTickCallback callback, void* argument)
{
    return new FwOsTickTimer(0, callback, argument, platform::kPriorityIdle);
}

std::uint32_t FwOsServiceFactory::getCurrentThreadId() const
{
    return platform::currentThreadId();
}

void FwOsServiceFactory::sleep(std::uint32_t ms) const
{
    FwAbstractTickTimerFactory* source = FwTickTimerFactoryHook::get();
    if (source != nullptr && source->sleepOnTicks(ms)) {
        return;
    }
    platform::sleepMs(ms);
}

bool FwOsServiceFactory::waitOnThread(platform::ThreadHandle handle, std::int32_t ms) const
{
    if (handle == nullptr) {
        return false;
    }
    if (!platform::waitForThread(handle, ms) || !platform::getThreadExitCode(handle, nullptr)) {
        return false;
    }
    platform::closeThreadHandle(handle);
    return true;
}

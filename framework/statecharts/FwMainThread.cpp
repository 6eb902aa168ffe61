#include "framework/statecharts/FwMainThread.h"

#include "framework/statecharts/FwEventQueue.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsThread.h"

#include <mutex>
#include <vector>

FwMainThread::FwMainThread() : FwThread(WrapCurrentThread{}, kFwMainThreadPreset) {}

void FwMainThread::start(bool fork)
{
    if (!fork) {
        execute();
        // The framework loop on this borrowed thread has ended although the thread goes on.
        if (getOsThread() != nullptr) {
            platform::markThreadEnded(getOsHandle(), 0);
        }
        return;
    }
    // The loop moves to the new thread: events this thread queued for itself go back to the
    // shared ring before the new thread may take them.
    if (getEventQueue()->isOwnedByCallingThread()) {
        getEventQueue()->releaseOwnership();
    }
    FwOsThread* wrapper = getOsThread();
    FwOsThread* forked = FwOsServiceFactory::instance().createThread(&FwThread::threadEntry, this, nullptr, 0);
    setOsThread(forked);
    delete wrapper; // a wrapper does not end the thread it wraps
    forked->start();
}

FwMainThread* FwDefaultThread::instance(bool create)
{
    // Never destroyed: reactive objects may ask for it until the process ends. A main thread
    // that an ended framework has cleaned up has no queue left; a framework started again in the
    // same process gets a new one, and the old one is kept (still reachable) for whoever holds it.
    static std::mutex mutex;
    static FwMainThread* main = nullptr;
    static auto* retired = new std::vector<FwMainThread*>; // never destroyed either
    std::lock_guard lock(mutex);
    if (create && main != nullptr && main->isCleanedUp()) {
        retired->push_back(main);
        main = nullptr;
    }
    if (main == nullptr && create) {
        main = new FwMainThread;
    }
    return main;
}

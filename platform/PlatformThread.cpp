#include "platform/PlatformThread.h"

#include "platform/Sanitizers.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

namespace platform {

struct ThreadControl {
    std::atomic<int> references{1};
    std::mutex mutex;
    std::condition_variable changed;
    bool gateOpen = false;
    bool ended = false;
    std::uint32_t exitCode = 0;
    std::atomic<bool> mustEnd{false};
    std::atomic<std::int32_t> priority{kPriorityNormal};
    std::uint32_t id = 0;
    ThreadEntry entry = nullptr;
    void* argument = nullptr;
};

namespace {

std::atomic<std::uint32_t> g_nextThreadId{1};

// ThreadSanitizer keeps its state of each thread (close to 800 KiB) in static thread-local
// storage, which the C library places in the thread's stack: a stack of a given size gets that
// much more, so that the thread has the room it asked for.
#if defined(KVD_THREAD_SANITIZER)
constexpr std::uint32_t kSanitizerThreadState = 1024u * 1024u;
#else
constexpr std::uint32_t kSanitizerThreadState = 0;
#endif

thread_local std::uint32_t t_threadId = 0;
thread_local ThreadControl* t_control = nullptr;

ThreadControl* addReference(ThreadControl* control)
{
    control->references.fetch_add(1, std::memory_order_relaxed);
    return control;
}

void release(ThreadControl* control)
{
    if (control->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete control;
    }
}

// Releases the calling thread's own reference when a borrowed thread ends.
struct BorrowedThreadReference {
    ~BorrowedThreadReference()
    {
        if (t_control != nullptr) {
            release(t_control);
            t_control = nullptr;
        }
    }
};
thread_local BorrowedThreadReference t_borrowed;

void applyPriority(std::int32_t priority)
{
    // Only the idle class has a host equivalent that needs no privileges; other numbers are
    // kept for the framework's own ordering.
    if (priority == kPriorityIdle) {
        runOnIdleCoresOnly();
    }
}

void* trampoline(void* raw)
{
    auto* control = static_cast<ThreadControl*>(raw);
    t_threadId = control->id;
    t_control = control;
    {
        std::unique_lock lock(control->mutex);
        control->changed.wait(lock, [control] { return control->gateOpen; });
    }
    applyPriority(control->priority.load());
    std::uint32_t code = 0;
    if (!control->mustEnd.load()) {
        code = control->entry(control->argument);
    }
    {
        std::lock_guard lock(control->mutex);
        control->ended = true;
        control->exitCode = code;
    }
    control->changed.notify_all();
    t_control = nullptr;
    release(control);
    return nullptr;
}

} // namespace

void runOnIdleCoresOnly()
{
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
}

void prepareThreadHeap(std::size_t bytes)
{
    // Below the size that the C library maps on its own (128 KiB unless tuned), so that the
    // blocks come from the thread's heap. Freed from the first, each joins the one before it, and
    // the last joins them all to the heap's top, which the library then gives back to the host
    // in one step, keeping the address space ready.
    constexpr std::size_t kBlock = 96 * 1024;
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    for (std::size_t held = 0; held < bytes; held += kBlock) {
        void* block = std::malloc(kBlock);
        if (block == nullptr) {
            break;
        }
        blocks.push_back(block);
    }
    for (void* block : blocks) {
        std::free(block);
    }
}

std::uint32_t currentThreadId()
{
    if (t_threadId == 0) {
        t_threadId = g_nextThreadId.fetch_add(1);
    }
    return t_threadId;
}

ThreadHandle createThread(ThreadEntry entry, void* argument, std::uint32_t stackSize, bool suspended,
                          std::uint32_t* threadId)
{
    auto* control = new ThreadControl;
    control->entry = entry;
    control->argument = argument;
    control->id = g_nextThreadId.fetch_add(1);
    control->gateOpen = !suspended;
    control->references.store(2); // the handle and the thread itself

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (stackSize != 0) {
        std::uint32_t size = (stackSize < kMinimumStackSize ? kMinimumStackSize : stackSize) + kSanitizerThreadState;
        pthread_attr_setstacksize(&attributes, size);
    }
    pthread_t thread;
    int error = pthread_create(&thread, &attributes, trampoline, control);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        delete control;
        return nullptr;
    }
    if (threadId != nullptr) {
        *threadId = control->id;
    }
    return control;
}

void resumeThread(ThreadHandle handle)
{
    if (handle == nullptr) {
        return;
    }
    {
        std::lock_guard lock(handle->mutex);
        handle->gateOpen = true;
    }
    handle->changed.notify_all();
}

ThreadHandle openCurrentThread()
{
    if (t_control == nullptr) {
        auto* control = new ThreadControl;
        control->id = currentThreadId();
        control->gateOpen = true;
        t_control = control; // the thread's own reference, released when it ends
        (void)&t_borrowed;
    }
    return addReference(t_control);
}

ThreadHandle duplicateThreadHandle(ThreadHandle handle)
{
    return handle == nullptr ? nullptr : addReference(handle);
}

void closeThreadHandle(ThreadHandle handle)
{
    if (handle != nullptr) {
        release(handle);
    }
}

bool waitForThread(ThreadHandle handle, std::int32_t ms)
{
    if (handle == nullptr) {
        return false;
    }
    std::unique_lock lock(handle->mutex);
    if (ms < 0) {
        handle->changed.wait(lock, [handle] { return handle->ended; });
        return true;
    }
    return handle->changed.wait_for(lock, std::chrono::milliseconds(ms), [handle] { return handle->ended; });
}

bool getThreadExitCode(ThreadHandle handle, std::uint32_t* exitCode)
{
    if (handle == nullptr) {
        return false;
    }
    std::lock_guard lock(handle->mutex);
    if (!handle->ended) {
        return false;
    }
    if (exitCode != nullptr) {
        *exitCode = handle->exitCode;
    }
    return true;
}

std::uint32_t getThreadId(ThreadHandle handle)
{
    return handle == nullptr ? 0 : handle->id;
}

void terminateThread(ThreadHandle handle)
{
    if (handle == nullptr) {
        return;
    }
    handle->mustEnd.store(true);
    resumeThread(handle);
}

void endCurrentThread()
{
    if (t_control == nullptr) {
        closeThreadHandle(openCurrentThread());
    }
    t_control->mustEnd.store(true);
}

bool threadMustEnd()
{
    return t_control != nullptr && t_control->mustEnd.load(std::memory_order_relaxed);
}

void markThreadEnded(ThreadHandle handle, std::uint32_t exitCode)
{
    if (handle == nullptr) {
        return;
    }
    {
        std::lock_guard lock(handle->mutex);
        handle->ended = true;
        handle->exitCode = exitCode;
    }
    handle->changed.notify_all();
}

void setThreadPriority(ThreadHandle handle, std::int32_t priority)
{
    if (handle == nullptr) {
        return;
    }
    handle->priority.store(priority);
    if (handle == t_control) {
        applyPriority(priority);
    }
}

std::int32_t getThreadPriority(ThreadHandle handle)
{
    return handle == nullptr ? kPriorityNormal : handle->priority.load();
}

void sleepMs(std::uint32_t ms)
{
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace platform

// NOTE 1: the machine's operating system can terminate a thread from outside. A host thread
// cannot be killed safely, so terminateThread only raises the thread's must-end flag and stops
// waiting for it: a thread still at its start gate then leaves without running its entry, and the
// framework's loops test threadMustEnd after every dispatch and return without touching objects
// that may already be gone. All threads are detached from the start; their end is observed
// through the record's "ended" flag, which the handles share.
//
// NOTE 2: each thread that allocates gets a heap of its own from the C library, reserved as a
// range that is made usable only as the heap grows, by exactly the pages that an allocation
// needs: a thread that builds a few megabytes of small objects (the UI thread building its
// windows, the emulator reading its network) made some seven hundred mprotect calls in a start,
// each one splitting and joining the ranges of the address space under its lock. Pages given back
// later keep their range usable, so a heap grown once in large steps and freed grows again
// without those calls; the pages themselves are still taken only when they are written.

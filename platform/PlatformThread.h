#pragma once
// Threads of the host, in the shape the framework expects of the machine's operating system:
// threads are created suspended behind a start gate, waited on and closed through handles, and
// identified by small 32-bit ids. Nothing is ever killed: "terminating" a thread asks it to end
// and lets it go (see NOTE 1 in PlatformThread.cpp).
#include <cstddef>
#include <cstdint>

namespace platform {

struct ThreadControl;
// A handle of a thread. Each handle given out holds one reference to the thread's record and is
// released with closeThreadHandle.
using ThreadHandle = ThreadControl*;

using ThreadEntry = std::uint32_t (*)(void* argument);

// Thread priorities keep the numbers of the machine's operating system; applying them to the
// host is best effort.
constexpr std::int32_t kPriorityIdle = -15;
constexpr std::int32_t kPriorityLowest = -2;
constexpr std::int32_t kPriorityBelowNormal = -1;
constexpr std::int32_t kPriorityNormal = 0;
constexpr std::int32_t kPriorityAboveNormal = 1;
constexpr std::int32_t kPriorityHighest = 2;
constexpr std::int32_t kPriorityTimeCritical = 15;

// The smallest stack a thread gets; smaller requests are raised to it (the machine's sizes were
// chosen for a 32-bit target, and 64-bit frames and the sanitizers need more).
constexpr std::uint32_t kMinimumStackSize = 1024u * 1024u;

// Creates a thread that runs entry(argument). A suspended thread waits at its start gate until
// resumeThread. stackSize 0 means the host's default. Null when the host refuses.
ThreadHandle createThread(ThreadEntry entry, void* argument, std::uint32_t stackSize, bool suspended,
                          std::uint32_t* threadId);

// Opens the start gate of a suspended thread; no effect on a running one.
void resumeThread(ThreadHandle handle);

// A new handle of the calling thread, also for threads that this layer did not create.
ThreadHandle openCurrentThread();

// A further handle of the same thread.
ThreadHandle duplicateThreadHandle(ThreadHandle handle);

// Releases one handle. Null is ignored.
void closeThreadHandle(ThreadHandle handle);

// Waits until the thread has ended; ms < 0 waits without limit. True when it ended in time.
bool waitForThread(ThreadHandle handle, std::int32_t ms);

// The exit code of an ended thread; false while it runs.
bool getThreadExitCode(ThreadHandle handle, std::uint32_t* exitCode);

std::uint32_t getThreadId(ThreadHandle handle);

// Asks the thread to end and stops waiting for it: a thread still at its start gate ends without
// running its entry; a running one ends at its next check of threadMustEnd.
void terminateThread(ThreadHandle handle);

// Asks the calling thread to end: the loops of the framework return at their next check.
void endCurrentThread();

// True when the calling thread was asked to end (terminateThread or endCurrentThread).
bool threadMustEnd();

// Marks the thread behind the handle as ended although its host thread goes on; used when the
// framework loop that ran on a borrowed thread returns to its caller.
void markThreadEnded(ThreadHandle handle, std::uint32_t exitCode);

void setThreadPriority(ThreadHandle handle, std::int32_t priority);
std::int32_t getThreadPriority(ThreadHandle handle);

std::uint32_t currentThreadId();

// Puts the calling thread into the host's idle class: it runs only on a core that no other thread
// wants, for work done ahead that must not delay the threads it works for. Best effort: a host
// that refuses leaves the thread as it was.
void runOnIdleCoresOnly();

// Readies the calling thread's heap for about the given number of bytes in small blocks, and keeps
// none of them: the C library grows a thread's heap by the page, one system call that changes the
// address space for each page (see NOTE 2 in PlatformThread.cpp), where this takes a few.
void prepareThreadHeap(std::size_t bytes);

void sleepMs(std::uint32_t ms);

} // namespace platform

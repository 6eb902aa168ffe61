#pragma once
// The running framework for the targets whose parser lives on a framework thread (the PC link's
// frame receiver, the script interpreter): the main thread and working threads on threads of
// their own, a tick that only moves when a target moves it (machine time stands still while an
// input runs, so no time-out depends on the host's speed), the message timers and the thread
// manager. Work is handed to a framework thread and waited for; work that does not end within
// the bound is a finding (an input that hangs a thread). The framework is never ended: its threads
// wait idle for events when the process ends (no tick moves them), as the fuzzer may end the
// process at any point between inputs. Thread: started and driven from the fuzzer's thread.
#include <functional>

class FwManualTickTimerFactory;
class FwThread;

namespace kvdfuzz {

// Starts the framework once (the environment first); later calls do nothing.
void startFramework();
// For a framework that another start-up starts (the machine's, FuzzMachine.h): the operations
// below work on it, and tick moves the given source, which that start-up's message timers must
// use. Called once, before that start-up; not together with startFramework.
void adoptFramework(FwManualTickTimerFactory* ticks);

// A new working thread of the thread manager, as the machine gives its components.
FwThread* makeWorkingThread(const char* name);

// Runs the function on the framework thread and waits until it has returned; a thread that sleeps
// on the ticks meanwhile gets one tick at a time until it wakes.
void runOn(FwThread* thread, const std::function<void()>& function);
// Lets the chains of events on the thread run out: each round waits until what the thread holds
// is handled, and handles at least one more link of each chain (an event that queues another).
void drain(FwThread* thread, int rounds = 4);
// Waits until the thread has nothing left to do: its queue is empty once the work queued behind
// everything else runs. A thread that never gets there (events that queue events for ever) is a
// finding.
void settle(FwThread* thread);
// Moves machine time on by count ticks of 10 ms; time-outs fall due on their threads.
void tick(unsigned count);

} // namespace kvdfuzz

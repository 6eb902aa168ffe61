#pragma once
// The framework facade: initialise (timer manager, main thread, handle-closing reactive), start
// the main thread's loop, and end every framework thread.
#include <cstdint>

namespace FWK {

// Tick time and maximum timeouts of 0 become 100. The arguments are not used. Answers true.
bool init(int argc, char** argv, std::int32_t tickMs, std::uint32_t maxTimeouts, bool realTime);
// Runs the main thread's loop: in the calling thread (fork false, returns when the main thread
// ends) or on a new thread (fork true, returns at once).
void start(bool fork);
// Ends every framework thread, waiting at most about a second for each, and destroys the timer
// manager. Then it gives the process back as it was before init: the installed tick factory is
// given up (the next init finds none unless one is installed again), and the end actions run.
void end();

// Process-wide state of the layers above the framework that belongs to one run of it (the message
// layer's held messages and timers, the last known parameter values) registers actions that put it
// back as at the process's start. end() runs the end actions once every framework thread has
// ended, in the order of their registration; init() runs the start actions first, before it makes
// anything. The running program ends its framework once, so they change nothing for it (what its
// static objects send after the end goes out as before), but a framework started again in the same
// process starts as the first one did. Registering an action twice keeps one. Any thread, also
// during static initialisation.
using ProcessAction = void (*)();
void addEndAction(ProcessAction action);
void addStartAction(ProcessAction action);
// Runs the end actions and gives up the tick factory, as end() does after its threads: for a
// process that used the layers above without starting a framework. The start actions are left
// to the next init, so that what the process sends at its exit goes out as after end(). No
// framework may run.
void resetProcessState();

} // namespace FWK

#pragma once
// The restart of the emulated machine. On the machine a restart resets the hardware; here the
// program ends in order and then runs itself again: the program's entry installs a handler that
// asks for the orderly end and marks the restart as wanted, and once everything has ended it
// calls reexecuteIfRequested, which replaces the process with a fresh run of the same executable
// with the same arguments. Tests install a recorder as the handler. Thread: any.
#include <functional>

namespace platform {

using RestartHandler = std::function<void()>;

// Installs the handler that restartMachine calls and returns the one installed before (empty for
// none). The handler runs on the thread that asks for the restart.
RestartHandler installRestartHandler(RestartHandler handler);

// Asks for a restart through the installed handler. Without one the process ends at once with
// status 0, without exit handlers, as a machine that resets itself does.
void restartMachine();

// Marks the restart as wanted; reexecuteIfRequested carries it out.
void requestReexecution();
bool isReexecutionRequested();

// When a restart was requested: runs the running executable again with the arguments of this
// run (execv); returns only when nothing was requested or the new run could not be started (the
// reason is written to the error stream). Call it after every thread of the program has ended.
void reexecuteIfRequested();

} // namespace platform

#pragma once
// A request from the user to end the program, other than the host's signals: the desktop window's
// close button. The program's entry installs a handler that asks for the orderly termination, as
// SIGINT and SIGTERM do; a window that is closed calls requestProgramEnd. Thread: any.
#include <functional>

namespace platform {

using EndRequestHandler = std::function<void()>;

// Installs the handler that requestProgramEnd calls and returns the one installed before (empty
// for none). The handler runs on the thread that asks.
EndRequestHandler installEndRequestHandler(EndRequestHandler handler);

// Asks the installed handler to end the program; false when no handler is installed, and the
// caller then ends only what it owns.
bool requestProgramEnd();

} // namespace platform

#pragma once
// For the tests of a program with its machine window: the desktop's quit, as SDL reports it when
// the user closes the last window or the session ends, put into SDL's event queue of the process's
// video thread, which is woken to take it.

namespace kvdtest {

// False when SDL does not run (no window is open) or refuses the event.
bool pushDesktopQuit();

} // namespace kvdtest

#pragma once
// Loads SDL's library on a thread of its own while the program starts, so that the machine
// window's first opening finds it loaded: the loader's work for the library and the display and
// sound libraries it depends on then overlaps the machine root's seeding and the framework's
// start instead of following them. Made by the entry of a program that opens its machine window
// at every start; a process that never opens a window makes none and never loads SDL.
// Thread: made and destroyed on one thread; the load runs on its own, and the destructor waits
// for it.
#include "platform/AheadThread.h"

namespace platform {

// Loads SDL's library now unless it is loaded; false when it cannot be loaded (the first SDL call
// then fails as it would have). Any thread.
bool loadSdlLibrary();

class SdlPreload {
public:
    SdlPreload();

private:
    // At the usual priority: while the loader maps the libraries it holds the lock that every new
    // thread's thread-local storage takes, and the threads that the start-up makes meanwhile wait
    // for it; in the idle class it would hold them up for as long as a busy core keeps it away.
    AheadThread m_thread{"sdl-load", kPriorityNormal};
};

} // namespace platform

#pragma once
// Loads SDL's library on a thread of its own while the program starts, so that the machine
// window's first opening finds it loaded: the loader's work for the library and the display and
// sound libraries it depends on then overlaps the machine root's seeding and the framework's
// start instead of following them. Made by the entry of a program that opens its machine window
// at every start; a process that never opens a window makes none and never loads SDL.
// Thread: made and destroyed on one thread; the load runs on its own, and the destructor waits
// for it.
#include <memory>

namespace platform {

// Loads SDL's library now unless it is loaded; false when it cannot be loaded (the first SDL call
// then fails as it would have). Any thread.
bool loadSdlLibrary();

class SdlPreload {
public:
    SdlPreload();
    ~SdlPreload();

    SdlPreload(const SdlPreload&) = delete;
    SdlPreload& operator=(const SdlPreload&) = delete;

private:
    struct Loader;
    std::unique_ptr<Loader> m_loader;
};

} // namespace platform

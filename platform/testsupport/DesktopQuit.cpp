#include "platform/testsupport/DesktopQuit.h"

#include "platform/VideoThread.h"

#include <SDL.h>

namespace kvdtest {

bool pushDesktopQuit()
{
    // SDL's queue takes events from any thread, and refuses them while SDL does not run.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    if (SDL_PushEvent(&quit) != 1) {
        return false;
    }
    platform::VideoThread::wake();
    return true;
}

} // namespace kvdtest

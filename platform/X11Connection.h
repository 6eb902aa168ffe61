#pragma once
// Xlib ends the process when it finds the connection to its X display broken (the X server was
// killed or shut down), on whichever thread noticed it, while every other thread still runs.
// For the display that the video thread's windows show on, this turns that end into a report:
// Xlib's handlers then call the given function and return, and the caller ends in its own way.
// libX11 is reached in the process as SDL loaded it (nothing is linked for it); where it is absent
// or older than 1.7 (no exit handler), Xlib's own handling stays. Thread: the video thread.
struct SDL_Window;

namespace platform {

using DisplayLostReport = void (*)(const char* displayName);

// Where the window shows on an X display: a broken connection to that display calls `report`
// with the display's name (on the thread that found it broken) instead of ending the process.
// Again for the same display: nothing. False when the window is not on X or libX11 cannot be told.
bool watchX11Connection(SDL_Window* window, DisplayLostReport report);

// The watched display was closed in order (SDL quit): a later display at the same address is not
// taken for it.
void forgetX11Connection();

} // namespace platform

#include "platform/X11Connection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace platform {

namespace {

// libX11's handler types and setters, as its documentation gives them: the I/O error handler is
// called first and ends the process itself when it is Xlib's default; an exit handler (libX11 1.7
// and later, per display) is called when the I/O error handler returns, and where it returns too,
// the display is left dead and Xlib's calls on it fail from then on.
using IoErrorHandler = int (*)(Display*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using IoErrorExitHandler = void (*)(Display*, void*);
using SetIoErrorExitHandler = void (*)(Display*, IoErrorExitHandler, void*);
using DisplayString = char* (*)(Display*);

std::mutex g_watchMutex;
// The watched display and whom to tell; the handlers read them on any thread.
std::atomic<Display*> g_watched{nullptr};
std::atomic<DisplayLostReport> g_report{nullptr};
// The I/O error handler that was there before ours: for every display but the watched one.
std::atomic<IoErrorHandler> g_previous{nullptr};
std::atomic<DisplayString> g_displayString{nullptr};

void tell(Display* display)
{
    const DisplayLostReport report = g_report.load();
    if (report != nullptr) {
        const DisplayString displayString = g_displayString.load();
        const char* name = displayString != nullptr ? displayString(display) : nullptr;
        report(name != nullptr ? name : "");
    }
}

extern "C" int onIoError(Display* display)
{
    if (display != nullptr && display == g_watched.load()) {
        // The exit handler that follows tells; Xlib's own words are not needed beside ours.
        return 0;
    }
    const IoErrorHandler previous = g_previous.load();
    return previous != nullptr ? previous(display) : 0;
}

extern "C" void onIoErrorExit(Display* display, void*)
{
    // Returning leaves the display dead instead of ending the process.
    tell(display);
}

} // namespace

bool watchX11Connection(SDL_Window* window, DisplayLostReport report)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr) {
        return false;
    }
    Display* const display = info.info.x11.display;
    const std::lock_guard<std::mutex> lock(g_watchMutex);
    if (g_watched.load() == display) {
        return true;
    }
    // The library SDL loaded; the handle is kept, so that the handlers stay installed in it.
    static void* const library = ::dlopen("libX11.so.6", RTLD_NOLOAD | RTLD_NOW);
    if (library == nullptr) {
        return false;
    }
    const auto setExitHandler = reinterpret_cast<SetIoErrorExitHandler>(::dlsym(library, "XSetIOErrorExitHandler"));
    const auto setIoHandler = reinterpret_cast<SetIoErrorHandler>(::dlsym(library, "XSetIOErrorHandler"));
    if (setExitHandler == nullptr || setIoHandler == nullptr) {
        return false;
    }
    g_displayString.store(reinterpret_cast<DisplayString>(::dlsym(library, "XDisplayString")));
    g_report.store(report);
    g_watched.store(display);
    setExitHandler(display, &onIoErrorExit, nullptr);
    static bool ioHandlerInstalled = false; // under g_watchMutex
    if (!ioHandlerInstalled) {
        ioHandlerInstalled = true;
        g_previous.store(setIoHandler(&onIoError));
    }
    return true;
}

void forgetX11Connection()
{
    const std::lock_guard<std::mutex> lock(g_watchMutex);
    g_watched.store(nullptr);
}

} // namespace platform

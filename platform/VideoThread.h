#pragma once
// The process's one video thread: it owns SDL (loaded on demand, started and quit), every window,
// renderer and texture, and the event pump. Clients (a window kind each) attach to it; it then calls
// them on its own thread: their events by window, and once each turn their service, where they draw.
// The thread and SDL start with the first client and end with the last, so a process that never
// opens a window never loads SDL.
// Thread: attach, detach, call and wake from any thread but the video thread; a client's methods
// run on the video thread. Lock order: a client's own locks may be held while calling wake (it
// takes the thread's lock, then SDL's event queue); the video thread holds no lock of its own while
// it calls a client.
#include <cstdint>
#include <functional>
#include <string>

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// Whether windows may open on SDL's chosen video driver: one that shows windows to a person, or
// any that the caller named in SDL_VIDEODRIVER (requested: its text, a comma-separated list of
// names, or null).
bool mayOpenOn(const char* chosenDriver, const char* requestedDrivers);

// How the video thread waits for its next event with a video driver.
enum class EventWait {
    inDriver, // in SDL's wait, which sleeps in the driver until input comes or another thread
              // pushes an event (x11, wayland)
    wakeOnly, // on the thread's own wake-up alone: the driver has no input (offscreen, dummy)
    pumping,  // on its wake-up, looking at SDL's events every 16 ms (the others: their wait in SDL
              // would look every millisecond)
};
EventWait eventWaitFor(const char* driver);

// The SDL id of the window an event names; 0 for an event that names none.
std::uint32_t windowIdOf(const SDL_Event& event);

// One kind of window on the video thread. Every method runs on the video thread.
class VideoClient {
public:
    // Makes the client's windows; false with the reason when it cannot (the client is not attached).
    virtual bool begin(std::string& failure) = 0;
    // An event of SDL's: every event that names one of the client's windows, and the events that
    // name no window (the client picks what it needs).
    virtual void onEvent(const SDL_Event& event) = 0;
    // Whether the window of SDL's id is the client's.
    virtual bool ownsWindow(std::uint32_t windowId) const = 0;
    // Once each turn, after the turn's events and wake-ups: the work due (news, drawing). Answers
    // the milliseconds until it must be called again, or -1 when only an event or a wake-up calls
    // for it.
    virtual int service() = 0;
    // Destroys the client's windows; nothing of it is called afterwards.
    virtual void end() = 0;

protected:
    ~VideoClient() = default;
};

class VideoThread {
public:
    // Starts the thread and SDL when no client is attached, then has the client begin on it and
    // waits for that. False with the reason when SDL cannot be loaded or started, the host has no
    // display (mayOpenOn), or the client's begin fails.
    static bool attach(VideoClient& client, std::string& failure);
    // Has the client end on the video thread and waits for that; the last client ends the thread
    // and SDL. A client not attached: nothing.
    static void detach(VideoClient& client);
    // Runs the function on the video thread, after the services of the turn, and returns once it
    // has run; false (not run) when the client is not attached. For rare requests (it allocates).
    static bool call(VideoClient& client, const std::function<void()>& function);
    // Has the video thread call every client's service soon. No heap block, no wait; nothing when
    // the thread does not run.
    static void wake();
    // The operating-system id of the video thread; 0 while it does not run.
    static std::uint32_t threadId();

    // The connection to the display that the windows show on is broken (the display's handler
    // of a broken connection calls it; named by `displayName`). From any thread; takes no lock
    // and does not wait, so that it may run inside the display library. The video thread, at its
    // next turn, says so on stderr and asks for the program's end once (requestProgramEnd), and
    // from then on touches the display as little as it can: no more events, services or calls,
    // the windows and SDL are left as they are (destroying them would wait for the dead display),
    // and no window opens again in this process.
    static void reportDisplayLost(const char* displayName);
    // Whether the display was lost in this process.
    static bool displayLost();

    // For clients, on the video thread: a renderer for the window (SDL's software renderer with the
    // offscreen driver, whose frames are read back, else an accelerated one with vertical sync
    // where the host has it); null when none can be made. On an X display it also has a broken
    // connection to the display reported (reportDisplayLost) instead of ending the process.
    static SDL_Renderer* createRenderer(SDL_Window* window);
    // For clients, on the video thread: destroys the renderer, then the window, each when it is
    // there, and sets both to null. After the display was lost it only sets them to null.
    static void destroyWindow(SDL_Window*& window, SDL_Renderer*& renderer);
};

} // namespace platform

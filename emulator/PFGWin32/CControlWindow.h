#pragma once
// The control window: one desktop window (SDL2, drawn with Dear ImGui on SDL's renderer) on a
// thread of its own, holding an ImGui window per shown operating item and "List of Controls". Each
// The thread sleeps until something happens: input or a window event from SDL, or news in the
// mailbox (whose posts wake SDL's wait). It takes the news into its board and draws a frame only
// when what it shows changed, then feeds the user's actions (Set, Enter, moves, list selections)
// back into the board. A host without a display ends the thread with an Error trace, and so does
// a video driver that shows nothing (SDL's offscreen and dummy drivers, which it falls back to)
// unless the caller asked for it by name in SDL_VIDEODRIVER, as the tests do; the program runs on
// without the window.
// Thread: start and stop on the manager's thread; everything else on the window thread. Owned by
// the manager; the mailbox and the registry store outlive it.
#include <cstdint>
#include <memory>
#include <thread>

namespace platform {
class RegistryStore;
}

namespace PFGWin32 {

class CControlMailbox;

// Whether the window may open on SDL's chosen video driver: one that shows windows to a person,
// or any that the caller named in SDL_VIDEODRIVER (requested: its text, a comma-separated list of
// names, or null).
bool mayOpenOn(const char* chosenDriver, const char* requestedDrivers);
// How the window thread waits for its next event with a video driver.
enum class EventWait {
    inDriver, // in SDL's wait, which sleeps in the driver until input comes or another thread
              // pushes an event (x11, wayland)
    mailbox,  // on the mailbox alone: the driver has no input (offscreen, dummy)
    pumping,  // on the mailbox, looking at SDL's events every 16 ms (the others: their wait in SDL
              // would look every millisecond)
};
EventWait eventWaitFor(const char* driver);

class CControlWindow {
public:
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 700;

    CControlWindow(platform::RegistryStore& store, CControlMailbox& mailbox);
    // Stops the thread when it runs.
    ~CControlWindow();
    CControlWindow(const CControlWindow&) = delete;
    CControlWindow& operator=(const CControlWindow&) = delete;

    // Starts the window thread and returns its operating-system id once it runs.
    std::uint32_t start();
    // Asks the thread to end after its frame and waits until it has.
    void stop();

private:
    void run();

    platform::RegistryStore& m_store;
    CControlMailbox& m_mailbox;
    std::thread m_thread;
};

} // namespace PFGWin32

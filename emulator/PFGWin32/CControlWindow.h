#pragma once
// The control window: one desktop window drawn with Dear ImGui, a client of the process's video
// thread, holding an ImGui window per shown operating item and "List of Controls". It is served
// only when something happens: input in the window, or news in the mailbox (whose posts wake the
// video thread). It takes the news into its board and draws a frame only when what it shows
// changed, then feeds the user's actions (Set, Enter, moves, list selections) back into the board.
// A host without a display opens no window and says so with an Error trace, and so does a video
// driver that shows nothing (SDL's offscreen and dummy drivers, which it falls back to) unless the
// caller asked for it by name in SDL_VIDEODRIVER, as the tests do; the program runs on without
// the window.
// Thread: start and stop on the manager's thread; the board and the drawing on the video thread.
// Owned by the manager; the mailbox and the registry store outlive it.
#include "platform/ImGuiWindow.h"

#include <cstdint>
#include <memory>

namespace platform {
class RegistryStore;
}

namespace PFGWin32 {

class CControlMailbox;

class CControlWindow final : private platform::ImGuiWindowOwner {
public:
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 700;

    CControlWindow(platform::RegistryStore& store, CControlMailbox& mailbox);
    // Closes the window when it is open.
    ~CControlWindow();
    CControlWindow(const CControlWindow&) = delete;
    CControlWindow& operator=(const CControlWindow&) = delete;

    // Opens the window and returns the operating-system id of the video thread that serves it; 0,
    // with an Error trace, when no window opens.
    std::uint32_t start();
    // Closes the window; the mailbox is not taken from afterwards.
    void stop();

private:
    struct Drawing;

    void onInput() override;
    void onClosed() override;
    int service(platform::ImGuiWindow& window) override;
    // Hands whoever waits on the window what it has, for the window is gone.
    void answerWaiting();

    platform::RegistryStore& m_store;
    CControlMailbox& m_mailbox;
    std::unique_ptr<platform::ImGuiWindow> m_window;
    // The board and what the frames owe, made in the first service (video thread).
    std::unique_ptr<Drawing> m_drawing;
};

} // namespace PFGWin32

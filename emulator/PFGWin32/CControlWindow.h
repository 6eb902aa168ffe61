#pragma once
// The control window: one desktop window (SDL2, drawn with Dear ImGui on SDL's renderer) on a
// thread of its own, holding an ImGui window per shown operating item and "List of Controls". Each
// frame the thread takes the mailbox's news into its board, draws the board and feeds the user's
// actions (Set, Enter, moves, list selections) back into it. A host without a display ends the
// thread with an Error trace; the program runs on without the window.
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

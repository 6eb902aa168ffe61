#pragma once
// What the Windows UI thread hands to the control window: new controls and the ids whose input is
// enabled, in the order posted, and the latest value of each id (a newer report replaces an older
// one not yet taken). The window takes everything at once when it wakes, the values last, so a
// control exists before its input is enabled or its value set. Also the request to end and the test
// hooks (a text entered and Set pressed; a picture of the window; a report once the window has
// nothing left to draw).
// The window sleeps while nothing happens: the first post after a take wakes it, through the
// mailbox's own condition (waitForNews) and through the wake hook the window installs (which wakes
// the video thread). Later posts before the next take add to the same batch and wake nobody, so a
// burst of value reports costs the window one wake-up.
// Thread: any; one lock. Lock order: the mailbox's lock, then whatever the wake hook takes (the
// video thread's lock and SDL's event queue); the video thread never posts while it holds a lock. Owned by the manager,
// which outlives both threads' use of it.
#include "emulator/PFGWin32/COperatingItemControl.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace PFGWin32 {

class CControlMailbox {
public:
    // What the window showed: 0x00RRGGBB row by row; empty when it could not be read.
    struct Picture {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::vector<std::uint32_t> pixels;
    };
    struct Mail {
        // A new control, or (control null) the id of a control whose input is enabled.
        struct Posted {
            std::unique_ptr<COperatingItemControl> created;
            std::string inputEnabled;
        };
        std::vector<Posted> posted;
        std::map<std::string, double> values;
        // (item id, text): enter the text and press Set, as a user does.
        std::vector<std::pair<std::string, std::string>> typedInputs;
        // Who waits for a picture of the next frame.
        std::vector<std::promise<Picture>> pictures;
        // Who waits until the window has nothing left to draw, for the number of frames drawn.
        std::vector<std::promise<std::uint64_t>> idleReports;
    };

    void postCreate(std::unique_ptr<COperatingItemControl> control);
    void postEnableInput(const std::string& itemId);
    void postValue(const std::string& itemId, double value);
    // Test hooks: the window enters the text into the item's edit field and presses Set in its
    // next frame; it hands over a picture of the next frame it draws (empty when it could not);
    // it tells how many frames it has drawn once it has taken everything posted before and owes
    // no frame (a report alone draws nothing).
    void postTypedInput(const std::string& itemId, const std::string& text);
    std::future<Picture> requestPicture();
    std::future<std::uint64_t> requestIdleReport();

    // Everything posted since the last call.
    Mail take();

    // Waits until something was posted since the last take or the end was asked for, at most the
    // timeout; true when so.
    bool waitForNews(std::chrono::milliseconds timeout);
    // Called, under the mailbox's lock, for the first post after a take and for the request to
    // end; an empty hook removes it. The window removes its hook before the hook's target ends.
    void setWakeHook(std::function<void()> hook);

    void requestQuit();
    bool isQuitRequested() const;

private:
    // With the lock held: marks news and wakes the window unless it was woken already.
    void wakeLocked();

    mutable std::mutex m_mutex;
    std::condition_variable m_newsArrived;
    Mail m_mail;
    bool m_news = false;
    bool m_quit = false;
    std::function<void()> m_wakeHook;
};

} // namespace PFGWin32

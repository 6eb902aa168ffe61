#pragma once
// What the Windows UI thread hands to the window thread: new controls and the ids whose input is
// enabled, in the order posted, and the latest value of each id (a newer report replaces an older
// one not yet taken). The window thread takes everything at once at the start of each frame, the
// values last, so a control exists before its input is enabled or its value set. Also the requests to end the
// window thread and the test hooks (a text entered and Set pressed; a screenshot).
// Thread: any; one lock. Owned by the manager, which outlives both threads' use of it.
#include "emulator/PFGWin32/COperatingItemControl.h"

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
        // Where to save the next frame as a BMP picture, and who waits for the result.
        std::vector<std::pair<std::string, std::promise<bool>>> screenshots;
    };

    void postCreate(std::unique_ptr<COperatingItemControl> control);
    void postEnableInput(const std::string& itemId);
    void postValue(const std::string& itemId, double value);
    // Test hooks: the window thread enters the text into the item's edit field and presses Set
    // in its next frame; it saves the next frame it draws to the path (the future's result is
    // false when it could not).
    void postTypedInput(const std::string& itemId, const std::string& text);
    std::future<bool> requestScreenshot(const std::string& path);

    // Everything posted since the last call.
    Mail take();

    void requestQuit();
    bool isQuitRequested() const;

private:
    mutable std::mutex m_mutex;
    Mail m_mail;
    bool m_quit = false;
};

} // namespace PFGWin32

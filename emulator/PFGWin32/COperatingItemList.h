#pragma once
// "List of Controls": every item window by its title, sorted, in a list of several selections;
// the selected ones are shown, the others hidden. Clicking selects one entry, a click with Ctrl
// toggles one, a click with Shift selects the range from the last clicked entry.
// Thread: the window thread. Owned by the control board; the controls it lists are the board's.
#include <cstddef>
#include <string>
#include <vector>

namespace PFGWin32 {

class COperatingItemControl;

class COperatingItemList {
public:
    static constexpr const char* kTitle = "List of Controls";

    enum class Click { single, toggle, range };

    struct Entry {
        std::string title;
        COperatingItemControl* control = nullptr;
        bool selected = false;
    };

    // Lists the control under its window's title, selected when its window is visible.
    void addControl(COperatingItemControl* control, bool visible);
    // Changes the selection as a click on the entry does; the windows follow with applySelection.
    void click(std::size_t index, Click kind);
    // Shows the windows of the selected entries and hides the others, storing each one's
    // visibility.
    void applySelection();

    const std::vector<Entry>& getEntries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::size_t m_anchor = 0;
};

} // namespace PFGWin32

#pragma once
// The setup screens: the window that the setup sub-application shows in the run mode "Setup".
// Until the generated screen exists it is a least screen: a panel with the window's name and a
// field that steps the clock's display format (24-hour or 12-hour form), wrapping round.
// Thread: the UI thread. The sub-application is borrowed and outlives the window.
#include "ui/UICStp/CUICStpWinSetup.h"
#include "ui/UICTalix0/CLeastScreen.h"

#include <cstdint>

class GkThing;

namespace UIF {
class CUIFValueButton;
}

namespace UICTalix0 {

class CUIWinSetup : public UICStp::CUICStpWinSetup {
public:
    static constexpr const char* kName = "CUIWinSetup";
    // KVD_CLOCK_DISPLAY_FORMAT and the place of its field on the screen.
    static constexpr int kClockDisplayFormat = 343;
    static constexpr std::int16_t kClockFieldX = 190;
    static constexpr std::int16_t kClockFieldY = 116;
    static constexpr std::uint16_t kClockFieldWidth = 100;
    static constexpr std::uint16_t kClockFieldHeight = 40;

    explicit CUIWinSetup(UICStp::CUICStpApp* app);
    // Closes the screen.
    ~CUIWinSetup() override;

    // Builds the screen into the parent; nothing when it is shown already or the parent is null.
    void show(GkThing* parent);
    void close() override;

    bool isShown() const { return m_screen.isShown(); }
    UIF::CUIFWidget* getContent() const { return m_screen.getContent(); }
    // The clock format's field while the screen is shown, else null.
    UIF::CUIFValueButton* getClockFormatField() const { return m_clockFormat; }

private:
    CLeastScreen m_screen{kName};
    UIF::CUIFValueButton* m_clockFormat = nullptr;
};

} // namespace UICTalix0

#pragma once
// The clock pop-up: the generated screen of data/screens/CUIWinClock, laid out for 800 x 480 (on
// the machine's 480 x 272 screen its centred dialog reaches beyond the screen on every side). The
// upper box sets the time, the lower one the alarm (time, text and, while the alarm is on, the two
// knobs bound to the alarm hour and minute); "ok" sets the time and closes, "esc" closes and
// clears the settings layer. Running it as an action closes it if open and opens it afresh; each
// opening builds a new tree (content form). It keeps the knob-map action through which its
// screen binds the knobs.
// Thread: the UI thread. Made with new; dispose closes it and lets it go.
#include "ui/UICTalix0/CScreenName.h"
#include "ui/UICUtil/CUIClock.h"

namespace UICI {
class IMIEMapAction;
}

namespace UICTalix0 {

class CScreenLibrary;

class CUIWinClock : public UICUtil::CUIClock::IUIWinClock {
public:
    static constexpr const char* kScreenClass = "CUIWinClock";

    // Its screens come from the library given (tests), else from the process's library.
    explicit CUIWinClock(UICI::IMIEMapAction* mapAction, CScreenLibrary* library = nullptr)
        : m_mapAction(mapAction), m_library(library)
    {
    }

    // The names its screen file binds, bound to this window.
    CScreenNames screenNames();

    UIF::CUIFWidget* buildContent() override;

    UICI::IMIEMapAction* getKnobMapAction() const { return m_mapAction; }

private:
    UICI::IMIEMapAction* m_mapAction;
    CScreenLibrary* m_library;
};

} // namespace UICTalix0

#pragma once
// The clock pop-up until its generated screen exists: the base's window showing the time and the
// alarm time in fields that step the hour and the minute when touched, with a Set button (the
// base's set-time action) and a Close button. It keeps the knob-map action through which its
// screen binds the knobs.
// Thread: the UI thread. Made with new; dispose closes it and lets it go.
#include "ui/UICUtil/CUIClock.h"

namespace UICI {
class IMIEMapAction;
}

namespace UICTalix0 {

class CUIWinClock : public UICUtil::CUIClock::IUIWinClock {
public:
    static constexpr const char* kTimeText = "Time";
    static constexpr const char* kAlarmText = "Alarm";

    explicit CUIWinClock(UICI::IMIEMapAction* mapAction);

    UIF::CUIFWidget* buildContent() override;

    UICI::IMIEMapAction* getKnobMapAction() const { return m_mapAction; }

private:
    UICI::IMIEMapAction* m_mapAction;
};

} // namespace UICTalix0

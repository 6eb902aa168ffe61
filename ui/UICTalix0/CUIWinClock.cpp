#include "ui/UICTalix0/CUIWinClock.h"

#include "ui/UICTalix0/LeastWindowPanel.h"

namespace UICTalix0 {

CUIWinClock::CUIWinClock(UICI::IMIEMapAction* mapAction) : m_mapAction(mapAction) {}

UIF::CUIFWidget* CUIWinClock::buildContent()
{
    UIF::CUIFWidget* panel = makeLeastWindowPanel(300, 150);
    // One row each for the time and the alarm: label, hour (with AM/PM in the 12-hour form), minute.
    const struct {
        std::int16_t y;
        const char* label;
        UIF::CUIFValueModel* hour;
        UIF::CUIFPresentationModel* amPm;
        UIF::CUIFValueModel* minute;
    } rows[] = {{10, kTimeText, getHourModel(), getHourAmPmModel(), getMinuteModel()},
                {56, kAlarmText, getAlarmHourModel(), getAlarmHourAmPmModel(), getAlarmMinuteModel()}};
    for (const auto& row : rows) {
        addLeastText(panel, 10, row.y, 80, 40, row.label);
        addLeastStepField(panel, 95, row.y, 60, 40, row.hour, 1.0f);
        addLeastText(panel, 160, row.y, 40, 40, row.amPm);
        addLeastStepField(panel, 205, row.y, 60, 40, row.minute, 1.0f);
    }
    addLeastButton(panel, 40, 108, 100, 34, "Set", getActionSetTime());
    addLeastButton(panel, 160, 108, 100, 34, "Close", getCloseAction());
    return panel;
}

} // namespace UICTalix0

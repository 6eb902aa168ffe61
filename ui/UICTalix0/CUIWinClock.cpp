/*
 * Connects the names used in the clock's screen file to the models and actions of the clock base
 * class. Building passes the name table, bound to this window, to a screen library, which returns
 * the finished widget tree.
 */
#include "ui/UICTalix0/CUIWinClock.h"

#include "ui/UICI/CUIParameters.h"
#include "ui/UICTalix0/CScreenLibrary.h"

namespace UICTalix0 {

namespace {

using Clock = UICUtil::CUIClock::IUIWinClock;

// An entry holds a function, so its model or action is fetched when the entry is called, not when
// the table is made. The time entry ignores the window, as its model comes from a static call.
constexpr CScreenName<CUIWinClock> kClockNames[] = {
    {"time", CScreenNameKind::model, [](auto&, Args) { return UICI::IUIWinAdapter::getClockModel(); }},
    {"hour", CScreenNameKind::model, [](auto& w, Args) { return static_cast<Clock&>(w).getHourModel(); }},
    {"minute", CScreenNameKind::model, [](auto& w, Args) { return static_cast<Clock&>(w).getMinuteModel(); }},
    {"hourAmPm", CScreenNameKind::model, [](auto& w, Args) { return static_cast<Clock&>(w).getHourAmPmModel(); }},
    {"alarmHour", CScreenNameKind::model, [](auto& w, Args) { return static_cast<Clock&>(w).getAlarmHourModel(); }},
    {"alarmMinute", CScreenNameKind::model, [](auto& w, Args) { return static_cast<Clock&>(w).getAlarmMinuteModel(); }},
    {"alarmHourAmPm", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<Clock&>(w).getAlarmHourAmPmModel(); }},
    {"setTime", CScreenNameKind::action, [](auto& w, Args) { return static_cast<Clock&>(w).getActionSetTime(); }},
    {"clearSettings", CScreenNameKind::action,
     [](auto& w, Args) { return static_cast<Clock&>(w).getParameters()->getClearSettingsAction(); }},
    {"changeAlarmText", CScreenNameKind::action,
     [](auto& w, Args) { return static_cast<Clock&>(w).createActionChangeAlarmText(); }},
};

} // namespace

CScreenNames CUIWinClock::screenNames()
{
    return CScreenNames(kClockNames, *this);
}

UIF::CUIFWidget* CUIWinClock::buildContent()
{
    // The library is chosen at each build, so the process's library is not touched before a window
    // without its own first opens.
    CScreenLibrary& library = m_library != nullptr ? *m_library : CScreenLibrary::instance();
    return library.build(kScreenClass, screenNames(), *this);
}

} // namespace UICTalix0

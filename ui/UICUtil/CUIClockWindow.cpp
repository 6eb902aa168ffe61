// The clock window's base, its hour and minute models and its set-time action.
#include "ui/UICUtil/CUIClock.h"

#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <cmath>
#include <cstdio>

namespace UICUtil {

namespace {

// The model's value cut to a whole number.
std::int32_t clockWholeValue(UIF::CUIFValueModel& model)
{
    return static_cast<std::int32_t>(model.getValue());
}

// Default value first, so that the field shows as unchanged.
void loadClockModel(UIF::CUIFValueModel& model, int value)
{
    model.setDefaultValue(static_cast<float>(value));
    model.setValue(static_cast<float>(value));
}

} // namespace

// ---- IUIWinClock -----------------------------------------------------------------------------

CUIClock::IUIWinClock::IUIWinClock() : IUIWinPopup(true)
{
    registerParameter(kDisplayFormat, true);
    // From here the alarm in CUIClock::onTimeout() can reach this window through the adapters.
    UICI::IUIWinAdapter::setClockAction(this);
    // The window takes its own reference to the action and to each model below, and its destructor
    // gives them back.
    m_setTime = new CActionSetTime(this);
    m_setTime->addRef();
    m_hour = new CModelHour;
    m_hour->addRef();
    // These limits, and those of the minute, match the range that CUIClock::setTime() accepts.
    m_hour->setMinimum(0.0f);
    m_hour->setMaximum(23.0f);
    m_minute = new CModelMinute;
    m_minute->addRef();
    m_minute->setMinimum(0.0f);
    m_minute->setMaximum(59.0f);
    m_alarmHour = new CModelHour;
    m_alarmHour->addRef();
    m_alarmHour->setMinimum(0.0f);
    m_alarmHour->setMaximum(23.0f);
    m_alarmMinute = new CModelMinute;
    m_alarmMinute->addRef();
    m_alarmMinute->setMinimum(0.0f);
    m_alarmMinute->setMaximum(59.0f);
}

CUIClock::IUIWinClock::~IUIWinClock()
{
    // Cleared before anything is released, so the alarm no longer finds a window whose models are
    // going away.
    UICI::IUIWinAdapter::setClockAction(nullptr);
    m_alarmHour->release();
    m_alarmMinute->release();
    m_setTime->release();
    m_hour->release();
    m_minute->release();
}

void CUIClock::IUIWinClock::open(GkThing* parent)
{
    // Loading at each opening replaces edits left over from the last one. Without a clock the
    // fields keep their former values, and the window still opens.
    if (const CUIClock* clock = CUIClock::getInstance()) {
        loadClockModel(*m_hour, clock->getHour());
        loadClockModel(*m_minute, clock->getMinute());
        loadClockModel(*m_alarmHour, getAlarmHour());
        loadClockModel(*m_alarmMinute, getAlarmMinute());
    }
    IUIWinPopup::open(parent);
}

void CUIClock::IUIWinClock::setTime()
{
    if (CUIClock* clock = CUIClock::getInstance()) {
        // An untouched time must not be written: with the window opened at 09:58 and only the
        // alarm changed by 10:01, writing it would put the clock back to 09:58. If either field
        // changed, both go out, since the clock takes hour and minute as a pair; the untouched one
        // has its value from the opening.
        if (m_hour->isSelected() || m_minute->isSelected()) {
            clock->setTime(clockWholeValue(*m_hour), clockWholeValue(*m_minute));
        }
        // The alarm's hour and minute are separate parameters, so each is sent only for its own
        // change.
        if (m_alarmHour->isSelected()) {
            CMsgPARChangeParameterSender::send(kAlarmHour, clockWholeValue(*m_alarmHour));
        }
        if (m_alarmMinute->isSelected()) {
            CMsgPARChangeParameterSender::send(kAlarmMinute, clockWholeValue(*m_alarmMinute));
        }
    }
    // Sent even when no field changed or no clock exists, and after the changes, so that the
    // request to save follows them.
    CMsgPARSaveParameterSettingsSender::send();
}

void CUIClock::IUIWinClock::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    // The values stay the same; notifying makes each model rebuild its text. formatHour() reads
    // the display format anew, so an hour of 13 turns from "13" into "01" with "PM".
    m_hour->notifyObservers();
    m_minute->notifyObservers();
    m_alarmHour->notifyObservers();
    m_alarmMinute->notifyObservers();
}

UICI::IUIAction* CUIClock::IUIWinClock::createActionChangeAlarmText()
{
    return IUIWinMsgBox::createActionChangeParam(kAlarmText);
}

UIF::CUIFPresentationModel* CUIClock::IUIWinClock::getHourAmPmModel() const
{
    return m_hour->getAmPmModel();
}

UIF::CUIFPresentationModel* CUIClock::IUIWinClock::getAlarmHourAmPmModel() const
{
    return m_alarmHour->getAmPmModel();
}

UIF::IUIFReferenceCounted* CUIClock::IUIWinClock::lookup(std::string_view name)
{
    using Window = CUIClock::IUIWinClock;
    // Each lambda converts its result to the common counted base, so one table serves actions and
    // models alike. The entry that creates an action makes a new one at each lookup; the others
    // hand out objects the window already holds.
    static constexpr LookupEntry<Window> kTable[] = {
        {"createActionChangeAlarmText",
         [](Window& window) -> UIF::IUIFReferenceCounted* { return window.createActionChangeAlarmText(); }},
        {"getActionSetTime", [](Window& window) -> UIF::IUIFReferenceCounted* { return window.getActionSetTime(); }},
        {"getHourAmPmModel", [](Window& window) -> UIF::IUIFReferenceCounted* { return window.getHourAmPmModel(); }},
        {"getAlarmHourAmPmModel",
         [](Window& window) -> UIF::IUIFReferenceCounted* { return window.getAlarmHourAmPmModel(); }},
        {"getAlarmHourModel", [](Window& window) -> UIF::IUIFReferenceCounted* { return window.getAlarmHourModel(); }},
        {"getAlarmMinuteModel",
         [](Window& window) -> UIF::IUIFReferenceCounted* { return window.getAlarmMinuteModel(); }},
        {"getHourModel", [](Window& window) -> UIF::IUIFReferenceCounted* { return window.getHourModel(); }},
        {"getMinuteModel", [](Window& window) -> UIF::IUIFReferenceCounted* { return window.getMinuteModel(); }},
    };
    // The window's own names are tried first, so they win over equal names of the adapter.
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

// ---- CModelHour ------------------------------------------------------------------------------

CUIClock::IUIWinClock::CModelHour::CModelHour()
    : m_amPmModel(new UIF::CUIFSimpleTextPresentationModel(m_amPmText.data(), false))
{
    // Unlike the text provider, the AM/PM model exists from the start, so the const getAmPmModel()
    // can hand it out at any time.
    m_amPmModel->addRef();
    format();
}

CUIClock::IUIWinClock::CModelHour::~CModelHour()
{
    // The provider exists only if getTextProvider() was ever called.
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
    m_amPmModel->release();
}

UIF::IUIFTextProvider* CUIClock::IUIWinClock::CModelHour::getTextProvider()
{
    // Made at the first request and then kept, so later callers get the same provider. The buffer
    // is already filled by then, because format() writes it whether or not a provider exists.
    if (m_textProvider == nullptr) {
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_hourText.data(), false);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

UIF::CUIFPresentationModel* CUIClock::IUIWinClock::CModelHour::getAmPmModel() const
{
    return m_amPmModel;
}

void CUIClock::IUIWinClock::CModelHour::setValue(float value)
{
    // Dropping the fraction keeps the stored value comparable with the whole default from
    // loadClockModel(): 7.4 becomes 7.0. The qualified call reaches the base, where a plain one
    // would recurse.
    UIF::CUIFDefaultValueModel::setValue(std::trunc(value));
}

void CUIClock::IUIWinClock::CModelHour::format()
{
    // Uses the same formatting as the clock itself, so field and clock display agree on 12-hour or
    // 24-hour form.
    formatHour(clockWholeValue(*this), m_hourText, m_amPmText);
}

void CUIClock::IUIWinClock::CModelHour::notifyObservers()
{
    // The text must be rebuilt before observers are told, or they would read the old one. The
    // AM/PM model has observers of its own and needs its own call: going from 11 to 12 in the
    // 12-hour form changes "AM" to "PM".
    format();
    UIF::CUIFDefaultValueModel::notifyObservers();
    m_amPmModel->notifyObservers();
}

// ---- CModelMinute ----------------------------------------------------------------------------

CUIClock::IUIWinClock::CModelMinute::CModelMinute()
{
    // Fills the buffer from the base model's initial value, so a provider has text to show before
    // the first notification.
    format();
}

CUIClock::IUIWinClock::CModelMinute::~CModelMinute()
{
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
}

UIF::IUIFTextProvider* CUIClock::IUIWinClock::CModelMinute::getTextProvider()
{
    if (m_textProvider == nullptr) {
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_minuteText.data(), false);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

void CUIClock::IUIWinClock::CModelMinute::setValue(float value)
{
    UIF::CUIFDefaultValueModel::setValue(std::trunc(value));
}

void CUIClock::IUIWinClock::CModelMinute::format()
{
    // Pads to two digits, 5 giving "05", and does not depend on the display format. The buffer has
    // room for any 32-bit number.
    std::snprintf(m_minuteText.data(), m_minuteText.size(), "%02d", clockWholeValue(*this));
}

void CUIClock::IUIWinClock::CModelMinute::notifyObservers()
{
    // As with the hour, the text comes first so that observers read the new minute.
    format();
    UIF::CUIFDefaultValueModel::notifyObservers();
}

// ---- CActionSetTime --------------------------------------------------------------------------

CUIClock::IUIWinClock::CActionSetTime::CActionSetTime(IUIWinClock* window) : m_window(window) {}

// The argument is ignored, because the values to write come from the window's models.
void CUIClock::IUIWinClock::CActionSetTime::execute(float)
{
    m_window->setTime();
}

} // namespace UICUtil

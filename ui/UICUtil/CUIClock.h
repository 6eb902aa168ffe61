#pragma once
// The UI's one clock: the time of day for the screens (24-hour or 12-hour form), setting the
// time, and one daily alarm checked every 10 seconds.
// The time of day is the host's local time plus an offset in seconds kept in the machine's
// registry store: setting the time changes the offset and never the host's clock. Setting it also
// writes the machine's real-time-clock outputs "doRtcHour" and "doRtcMinute" in BCD, where the
// IO namespace has them. The alarm (parameters 340 to 344, public set "UIISettings") opens the
// clock window through the window adapters' clock action and plays sound 9.
// One clock in the process. Thread: the UI thread, which makes the clock and gets its timer;
// the window adapters' clock model and clock action are set and cleared here.
#include "messaging/MSGI/CMsgTimer.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICUtil/IUIWinPopup.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

namespace IOPI {
class IDigitalInput;
class IDigitalOutput;
}

namespace platform {
class RegistryStore;
}

namespace UIF {
class CUIFSimpleTextPresentationModel;
class CUIFSimpleTextProvider;
class IUIFTextProvider;
}

namespace UICUtil {

class CUIClock : public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    class CUIModelTime;
    class IUIWinClock;

    // KVD_CLOCK_ALARM_HOUR, _MINUTE, _TEXT, KVD_CLOCK_DISPLAY_FORMAT and KVD_CLOCK_ALARM_ACTIVE.
    static constexpr std::uint16_t kAlarmHour = 340;
    static constexpr std::uint16_t kAlarmMinute = 341;
    static constexpr std::uint16_t kAlarmText = 342;
    static constexpr std::uint16_t kDisplayFormat = 343;
    static constexpr std::uint16_t kAlarmActive = 344;
    // The display format of the 12-hour form; any other value is the 24-hour form.
    static constexpr std::int32_t kTwelveHourFormat = 1;
    static constexpr std::uint32_t kTimerMs = 10000;
    static constexpr std::int32_t kAlarmSound = 9;
    // Bits of the tens and of the units of the BCD values of the real-time clock.
    static constexpr int kHourTensBits = 2;
    static constexpr int kHourUnitsBits = 4;
    static constexpr int kMinuteTensBits = 3;
    static constexpr int kMinuteUnitsBits = 4;
    // Where the offset of the time of day to the host's local time is kept (signed seconds, a
    // 64-bit value).
    static constexpr const char* kOffsetKey = "Software\\Tolvane\\Kvd\\UICUtil";
    static constexpr const char* kOffsetValue = "ClockOffset";

    static constexpr std::size_t kTextSize = 30;
    using Text = std::array<char, kTextSize>;

    // The host's clock, seconds since the epoch.
    using HostClock = std::time_t (*)();

    // A second clock stops the program. Binds the RTC points of the IO namespace, reads the
    // offset from the store (null: the machine's store), makes the time model and installs it as
    // the window adapters' clock model, and starts the 10-second timer. The host clock is the
    // system's when null.
    explicit CUIClock(platform::RegistryStore* store = nullptr, HostClock hostClock = nullptr);
    ~CUIClock() override;
    CUIClock(const CUIClock&) = delete;
    CUIClock& operator=(const CUIClock&) = delete;

    static CUIClock* getInstance() { return s_instance; }

    // The hour (0 to 23) and the minute of the time of day.
    int getHour() const;
    int getMinute() const;
    // Writes the RTC outputs that exist, moves the time of day to the hour and minute (its date
    // and seconds stay) and updates the time model. A time outside 00:00 to 23:59 is refused
    // with an Error trace, as the host refuses it; the outputs are written all the same.
    void setTime(int hour, int minute);
    // Parameters 340 and 341; 0 when they hold no value.
    static int getAlarmHour();
    static int getAlarmMinute();
    // The hour as "%02d" and an empty AM/PM text; in the 12-hour form the hour on the 12-hour
    // dial and "AM" for 0 to 11, else "PM".
    static void formatHour(int hour, Text& hourText, Text& amPmText);

    // BCD with the given bit widths (0 to 8) of the tens and the units digit.
    static std::uint32_t encodeBcd(int value, int tensBits, int unitsBits);
    static int decodeBcd(std::uint32_t value, int tensBits, int unitsBits);

    // Updates the time model; in a new minute, the alarm when it is due.
    void onTimeout(MSGI::CMsgTimer* message) override;

    CUIModelTime* getTimeModel() const { return m_timeModel; }
    std::int64_t getOffset() const { return m_offset; }

private:
    std::tm localTime() const;

    static CUIClock* s_instance;

    std::int32_t m_lastMinute = 0;
    CUIModelTime* m_timeModel = nullptr;
    IOPI::IDigitalInput* m_hourInput = nullptr;
    IOPI::IDigitalInput* m_minuteInput = nullptr;
    IOPI::IDigitalOutput* m_hourOutput = nullptr;
    IOPI::IDigitalOutput* m_minuteOutput = nullptr;
    platform::RegistryStore* m_store;
    HostClock m_hostClock;
    std::int64_t m_offset = 0;
};

// The text of the clock that the screens show ("%s:%02d", "??:??" without a valid time) with an
// AM/PM model beside it; active while the alarm is on or the time is invalid. Follows parameters
// 343 and 344. Counted; receives on the thread that makes it.
class CUIClock::CUIModelTime : public UIF::CUIFPresentationModel,
                               public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    CUIModelTime();
    ~CUIModelTime() override;

    UIF::IUIFTextProvider* getTextProvider() override;
    UIF::CUIFPresentationModel* getAmPmModel() const;
    bool isActive() override;
    // The widget shows the AM/PM text.
    void prepareWidget(UIF::CUIFWidget* widget) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    // With a clock: formats the time and notifies, then the AM/PM model's observers.
    void update();

    const char* getTimeText() const { return m_timeText.data(); }
    const char* getAmPmText() const { return m_amPmText.data(); }

private:
    Text m_amPmText{};
    Text m_timeText{};
    UIF::CUIFSimpleTextProvider* m_textProvider;
    UIF::CUIFSimpleTextPresentationModel* m_amPmModel;
};

// The base of the clock pop-up: the models of the hour and minute fields and of the alarm time,
// loaded from the clock and parameters 340 and 341 at each opening, and the action that writes
// what the user changed (and asks for the settings to be saved). It is the window adapters'
// clock action, so that the alarm opens it. May open while the safety circuit is active.
// Thread: the UI thread.
class CUIClock::IUIWinClock : public IUIWinPopup,
                              public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                              public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                              public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    class CModelHour;
    class CModelMinute;
    class CActionSetTime;

    IUIWinClock();
    ~IUIWinClock() override;

    // With a clock, loads the time and the alarm into the models (default value, then value);
    // then opens as a pop-up.
    void open(GkThing* parent) override;
    // What the set-time action does.
    void setTime();
    // Parameter 343: the hour and minute models format again.
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // A new action (no reference taken) that edits the alarm text in a text-entry box.
    UICI::IUIAction* createActionChangeAlarmText();
    CActionSetTime* getActionSetTime() const { return m_setTime; }
    UIF::CUIFPresentationModel* getHourAmPmModel() const;
    UIF::CUIFPresentationModel* getAlarmHourAmPmModel() const;
    CModelHour* getAlarmHourModel() const { return m_alarmHour; }
    CModelMinute* getAlarmMinuteModel() const { return m_alarmMinute; }
    CModelHour* getHourModel() const { return m_hour; }
    CModelMinute* getMinuteModel() const { return m_minute; }

    // The accessors above by name ("createActionChangeAlarmText" gives a new action), then the
    // window adapter's names.
    UIF::IUIFReferenceCounted* lookup(std::string_view name) override;

private:
    CModelHour* m_alarmHour;
    CModelMinute* m_alarmMinute;
    CActionSetTime* m_setTime;
    CModelHour* m_hour;
    CModelMinute* m_minute;
};

// An hour field: whole hours, shown as the clock's display format asks, with an AM/PM model.
class CUIClock::IUIWinClock::CModelHour : public UIF::CUIFDefaultValueModel {
public:
    CModelHour();
    ~CModelHour() override;

    UIF::IUIFTextProvider* getTextProvider() override;
    UIF::CUIFPresentationModel* getAmPmModel() const;
    // Stores the value cut to a whole number.
    void setValue(float value) override;
    // Formats the hour, notifies, then the AM/PM model's observers.
    void notifyObservers() override;

    const char* getHourText() const { return m_hourText.data(); }
    const char* getAmPmText() const { return m_amPmText.data(); }

private:
    void format();

    Text m_amPmText{};
    Text m_hourText{};
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    UIF::CUIFSimpleTextPresentationModel* m_amPmModel;
};

// A minute field: whole minutes, shown as "%02d".
class CUIClock::IUIWinClock::CModelMinute : public UIF::CUIFDefaultValueModel {
public:
    CModelMinute();
    ~CModelMinute() override;

    UIF::IUIFTextProvider* getTextProvider() override;
    // Stores the value cut to a whole number.
    void setValue(float value) override;
    // Formats the minute, then notifies.
    void notifyObservers() override;

    const char* getMinuteText() const { return m_minuteText.data(); }

private:
    void format();

    std::array<char, 32> m_minuteText{};
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
};

// Runs the window's setTime. The window outlives it (it holds the action).
class CUIClock::IUIWinClock::CActionSetTime : public UICI::IUIAction {
public:
    explicit CActionSetTime(IUIWinClock* window);
    void execute(float argument) override;

private:
    IUIWinClock* m_window;
};

} // namespace UICUtil

/*
 * Derives the time of day on each request from the host clock plus a stored offset, and pushes it
 * to the screens as text. A timer tick or a parameter change runs the time model's update(), which
 * reads hour and minute back through the static clock instance and formats them into buffers that
 * its text objects were given. setTime() goes the other way: it turns the wanted time into a new
 * offset, stores that and refreshes the model. The same timer tick also decides whether the alarm
 * is due. The instance pointer ties both classes together, so it must be set before the model is
 * made.
 */
#include "ui/UICUtil/CUIClock.h"

#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/RegistryStore.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/UICUtilParameterValue.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cstdio>

namespace UICUtil {

namespace {

constexpr std::uint32_t kClockBcdMasks[] = {0, 1, 3, 7, 15, 31, 63, 127, 255};

// Gives a mask of the lowest `bits` bits: 4 gives 15. The table ends at 8 bits, so the assertion
// guards the index.
std::uint32_t clockBcdMask(int bits)
{
    TCSI_ASSERT(bits >= 0 && bits < static_cast<int>(std::size(kClockBcdMasks)));
    return kClockBcdMasks[bits];
}

// Wraps std::time, which takes an argument, in the parameterless form that HostClock asks for.
std::time_t clockSystemTime()
{
    return std::time(nullptr);
}

// The IO point of the name as the given kind, null when the namespace lacks it.
template <class Point>
Point* clockPoint(IOPI::IIOPointMGR* manager, const char* name)
{
    return manager != nullptr ? Point::fromIOPoint(manager->getIOPoint(name)) : nullptr;
}

std::int64_t readClockOffset(const platform::RegistryStore& store)
{
    std::uint32_t type = platform::kRegNone;
    std::uint8_t bytes[8] = {};
    std::uint32_t length = sizeof(bytes);
    const platform::RegStatus status =
        store.queryValue(CUIClock::kOffsetKey, CUIClock::kOffsetValue, &type, bytes, &length);
    // No stored value is the normal state until a time is first set, so it counts as offset 0
    // without a trace.
    if (status == platform::RegStatus::notFound) {
        return 0;
    }
    // Type and length must both fit, as the loop below always combines eight bytes.
    if (status != platform::RegStatus::ok || type != platform::kRegQword || length != sizeof(bytes)) {
        g_trace.line(TCSI::kTraceError, "CUIClock: the clock offset in the registry is no 64-bit value; none is used");
        return 0;
    }
    std::uint64_t value = 0;
    // The lowest byte is stored first, so the loop starts at the highest: bytes 10 0E and six
    // zeros (hex) give 0x0E10, an offset of 3600 seconds.
    for (int index = 7; index >= 0; --index) {
        value = (value << 8) | bytes[index];
    }
    return static_cast<std::int64_t>(value);
}

void writeClockOffset(platform::RegistryStore& store, std::int64_t offset)
{
    std::uint8_t bytes[8];
    // Shifting is done on the unsigned form, which keeps the two's complement bits of a negative
    // offset: -60 is stored as C4 followed by seven FF, and the read restores it.
    auto value = static_cast<std::uint64_t>(offset);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
    // The value is tried only once the key is there. On failure the caller's new offset still
    // applies, but only while this clock exists.
    if (store.createKey(CUIClock::kOffsetKey) != platform::RegStatus::ok ||
        store.setValue(CUIClock::kOffsetKey, CUIClock::kOffsetValue, platform::kRegQword, bytes, sizeof(bytes)) !=
            platform::RegStatus::ok) {
        g_trace.line(TCSI::kTraceError, "CUIClock: the clock offset could not be written to the registry");
    }
}

} // namespace

// Not an owning pointer: the constructor sets it and the destructor clears it, so users of
// getInstance() must expect null.
CUIClock* CUIClock::s_instance = nullptr;

CUIClock::CUIClock(platform::RegistryStore* store, HostClock hostClock)
    : m_store(store != nullptr ? store : &platform::RegistryStore::machineStore()),
      m_hostClock(hostClock != nullptr ? hostClock : &clockSystemTime)
{
    TCSI_ASSERT_AT(s_instance == nullptr, 97);
    // Instance and offset must be in place before CUIModelTime is made, because its constructor
    // calls update(), which asks this instance for the time.
    s_instance = this;
    m_offset = readClockOffset(*m_store);
    IOPI::IIOPointMGR* manager = IOPI::IIOPointMGR::getInstance();
    m_hourInput = clockPoint<IOPI::IDigitalInput>(manager, "diRtcHour");
    m_minuteInput = clockPoint<IOPI::IDigitalInput>(manager, "diRtcMinute");
    m_hourOutput = clockPoint<IOPI::IDigitalOutput>(manager, "doRtcHour");
    m_minuteOutput = clockPoint<IOPI::IDigitalOutput>(manager, "doRtcMinute");
    m_timeModel = new CUIModelTime;
    m_timeModel->addRef();
    UICI::IUIWinAdapter::setClockModel(m_timeModel);
    startCyclicTimer(kTimerMs);
}

CUIClock::~CUIClock()
{
    UICI::IUIWinAdapter::setClockModel(nullptr);
    m_timeModel->release();
    m_timeModel = nullptr;
    // A time model that others still hold finds no clock from here on, and its update() returns
    // early.
    s_instance = nullptr;
    stopTimer();
}

std::tm CUIClock::localTime() const
{
    // The offset is added to the epoch seconds before the conversion, so carries into the next
    // hour or day come out right: host 23:30 with offset 3600 gives 00:30 of the next day.
    const std::time_t now = m_hostClock() + static_cast<std::time_t>(m_offset);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

int CUIClock::getHour() const
{
    return localTime().tm_hour;
}

int CUIClock::getMinute() const
{
    return localTime().tm_min;
}

void CUIClock::setTime(int hour, int minute)
{
    if (m_hourOutput != nullptr) {
        m_hourOutput->setValue(encodeBcd(hour, kHourTensBits, kHourUnitsBits));
    }
    if (m_minuteOutput != nullptr) {
        m_minuteOutput->setValue(encodeBcd(minute, kMinuteTensBits, kMinuteUnitsBits));
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        g_trace.line(TCSI::kTraceError, "CUIClock: the time " + std::to_string(hour) + ":" + std::to_string(minute) +
                                            " is no time of day; the clock stays");
    } else {
        // The same date and seconds, the new hour and minute: only the offset moves.
        const std::tm shown = localTime();
        // Seconds do not enter the sum, so they stay. From 14:50 to 15:10 adds 3600 - 2400 = 1200
        // seconds; from 23:50 to 00:10 subtracts 85200, back to the start of the same day.
        m_offset += static_cast<std::int64_t>(hour - shown.tm_hour) * 3600 + (minute - shown.tm_min) * 60;
        writeClockOffset(*m_store, m_offset);
    }
    m_timeModel->update();
}

int CUIClock::getAlarmHour()
{
    std::int32_t value = 0;
    return readParameterLong(PARI::CMsgPARParameterChanged::getParameter(kAlarmHour), value) ? value : 0;
}

int CUIClock::getAlarmMinute()
{
    std::int32_t value = 0;
    return readParameterLong(PARI::CMsgPARParameterChanged::getParameter(kAlarmMinute), value) ? value : 0;
}

void CUIClock::formatHour(int hour, Text& hourText, Text& amPmText)
{
    // The 24-hour result is written first and stands when the format parameter is unreadable or
    // not the 12-hour one.
    std::snprintf(hourText.data(), hourText.size(), "%02d", hour);
    amPmText[0] = '\0';
    std::int32_t format = 0;
    if (!readParameterLong(PARI::CMsgPARParameterChanged::getParameter(kDisplayFormat), format) ||
        format != kTwelveHourFormat) {
        return;
    }
    if (hour >= 0 && hour <= 23) {
        // Midnight and noon both show 12: 0 gives "12" AM, 12 gives "12" PM and 13 gives "01" PM.
        // An hour outside 0 to 23 keeps its plain number.
        const int onDial = hour == 0 ? 12 : (hour <= 12 ? hour : hour - 12);
        std::snprintf(hourText.data(), hourText.size(), "%02d", onDial);
    }
    std::snprintf(amPmText.data(), amPmText.size(), "%s", hour >= 0 && hour <= 11 ? "AM" : "PM");
}

// Packs the tens digit above the units digit: 23 with widths 2 and 4 gives (2 << 4) | 3 = 0x23.
// Digit bits beyond the given width are dropped.
std::uint32_t CUIClock::encodeBcd(int value, int tensBits, int unitsBits)
{
    const auto tens = static_cast<std::uint32_t>(value / 10) & clockBcdMask(tensBits);
    const auto units = static_cast<std::uint32_t>(value % 10) & clockBcdMask(unitsBits);
    return (tens << unitsBits) | units;
}

// Reverses encodeBcd() for the same widths: 0x23 with 2 and 4 gives 2 * 10 + 3 = 23. Bits above
// both digits are ignored.
int CUIClock::decodeBcd(std::uint32_t value, int tensBits, int unitsBits)
{
    const std::uint32_t tens = (value >> unitsBits) & clockBcdMask(tensBits);
    return static_cast<int>(tens * 10 + (value & clockBcdMask(unitsBits)));
}

void CUIClock::onTimeout(MSGI::CMsgTimer*)
{
    m_timeModel->update();
    const int minute = getMinute();
    // Several ticks fall into one minute; only the first may pass, or the alarm would go off again
    // at each tick.
    if (minute == m_lastMinute) {
        return;
    }
    // Recorded before the alarm is checked, so an alarm switched on later in its own minute does
    // not go off in that minute.
    m_lastMinute = minute;
    bool active = false;
    if (!readParameterBool(PARI::CMsgPARParameterChanged::getParameter(kAlarmActive), active) || !active ||
        minute != getAlarmMinute() || getHour() != getAlarmHour()) {
        return;
    }
    if (UICI::IUIAction* action = UICI::IUIWinAdapter::getClockAction()) {
        // The extra reference keeps the action alive until execute() has returned, even if running
        // it drops the others.
        action->addRef();
        action->execute(0.0f);
        action->release();
    }
    // Played even when no clock action is installed.
    CUIAudioOutputDevice::playSound(kAlarmSound);
}

// ---- CUIModelTime ----------------------------------------------------------------------------

CUIClock::CUIModelTime::CUIModelTime()
    : m_textProvider(new UIF::CUIFSimpleTextProvider(m_timeText.data(), false)),
      m_amPmModel(new UIF::CUIFSimpleTextPresentationModel(m_amPmText.data(), false))
{
    // The time text depends on the display format and isActive() on the alarm switch, so a change
    // of either must reach the observers.
    registerParameter(kDisplayFormat, true);
    registerParameter(kAlarmActive, true);
    m_textProvider->addRef();
    m_amPmModel->addRef();
    update();
}

CUIClock::CUIModelTime::~CUIModelTime()
{
    m_amPmModel->release();
    m_textProvider->release();
}

UIF::IUIFTextProvider* CUIClock::CUIModelTime::getTextProvider()
{
    return m_textProvider;
}

UIF::CUIFPresentationModel* CUIClock::CUIModelTime::getAmPmModel() const
{
    return m_amPmModel;
}

bool CUIClock::CUIModelTime::isActive()
{
    bool active = false;
    if (readParameterBool(PARI::CMsgPARParameterChanged::getParameter(kAlarmActive), active) && active) {
        return true;
    }
    // Without a clock, only the alarm parameter decides.
    const CUIClock* clock = CUIClock::getInstance();
    return clock != nullptr && clock->getHour() >= 24;
}

void CUIClock::CUIModelTime::prepareWidget(UIF::CUIFWidget* widget)
{
    widget->setText(m_amPmModel->getTextProvider());
}

void CUIClock::CUIModelTime::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    update();
}

void CUIClock::CUIModelTime::update()
{
    const CUIClock* clock = CUIClock::getInstance();
    if (clock == nullptr) {
        return;
    }
    const int hour = clock->getHour();
    Text hourText{};
    // Writes the AM/PM text straight into the member buffer, while the hour goes through a local
    // one to be joined with the minute: 13:05 in the 12-hour form becomes "01:05" and "PM".
    formatHour(hour, hourText, m_amPmText);
    if (hour >= 24) {
        std::snprintf(m_timeText.data(), m_timeText.size(), "??:??");
    } else {
        // The hour text is at most 11 characters (a 32-bit number).
        std::snprintf(m_timeText.data(), m_timeText.size(), "%.11s:%02d", hourText.data(), clock->getMinute());
    }
    // Both texts are complete before anyone is notified, so no observer reads a new time beside an
    // old AM/PM text.
    notifyObservers();
    m_amPmModel->notifyObservers();
}

} // namespace UICUtil

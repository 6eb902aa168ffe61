// The clock: BCD values of the real-time clock, the hour in both display forms, the time text,
// setting the time through the offset in the registry store and the RTC outputs, the alarm in
// machine time, and the clock window's models and set-time action.
#include "ui/UICUtil/CUIClock.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "host_link/AODI/CMsgAODStartPlayingWaveFile.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "platform/RegistryStore.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIClock;
using uicutiltest::tempParameter;

// The hour needs two bits for its tens digit (0 to 2) and the minute three (0 to 5), both above
// four bits of units, so the widths are arguments. Each case is run in both directions, which
// makes the loss of a cut tens digit visible in the decoded column.
TEST(ClockBcd, EncodesAndDecodesWithTheWidthsOfTheDigits)
{
    struct Case {
        int value;
        int tensBits;
        int unitsBits;
        std::uint32_t encoded;
        int decoded; // what the encoded value reads back as
    };
    // The tens digit sits above the units: 59 is 5 shifted up by four bits plus 9, which gives
    // 0x59. 89 in three tens bits loses its 8 (binary 1000) and reads back as 9. With no tens bits
    // at all, as in the last case, the 5 passes through the eight units bits unchanged.
    const Case cases[] = {
        {23, 2, 4, 0x23, 23}, {59, 3, 4, 0x59, 59}, {0, 2, 4, 0x00, 0},  {9, 3, 4, 0x09, 9},
        {12, 2, 4, 0x12, 12}, // tens beyond their two bits are cut: 45 keeps only its units
        {45, 2, 4, 0x05, 5},  {79, 3, 4, 0x79, 79}, {89, 3, 4, 0x09, 9}, {5, 0, 8, 0x05, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CUIClock::encodeBcd(c.value, c.tensBits, c.unitsBits), c.encoded) << c.value;
        EXPECT_EQ(CUIClock::decodeBcd(c.encoded, c.tensBits, c.unitsBits), c.decoded) << c.value;
    }
    // The units are 15 and the two bits kept of the tens are 3. A digit above nine is not refused,
    // it simply counts with its weight, so the result is 45.
    EXPECT_EQ(CUIClock::decodeBcd(0xFF, 2, 4), 3 * 10 + 15) << "bits above the tens are ignored";
}

// The host's clock of the tests: seconds since the epoch, moved by the tests.
std::atomic<std::time_t> g_clockHostNow{0};

// The clock takes its host time through a plain function pointer, so the time lives in a global
// that this function can reach without a capture. It is atomic because the tests move it while
// code on the UI thread reads it.
std::time_t clockTestHostTime()
{
    return g_clockHostNow.load();
}

// The host time of the local time of day on a day without a change of the clock.
std::time_t clockLocalTime(int hour, int minute, int second)
{
    // The fields not set below must be zero before mktime reads them. Years count from 1900 and
    // months from 0, so this is 15 January, and a tm_isdst of -1 leaves it to mktime to find out
    // whether summer time applies.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 15;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// A real-time-clock output that keeps what was written.
class ClockOutput : public IOPI::IDigitalOutput {
public:
    // Values are appended and never replaced, so a test can check both what was written and how
    // often.
    void setValue(std::uint32_t value) override { written.push_back(value); }
    // The range covers a whole byte, since the outputs get BCD: minute 59 arrives as 0x59, which
    // is 89 as a plain number.
    std::uint32_t getRangeMax() override { return 0xFF; }
    std::uint32_t getRangeMin() override { return 0; }
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::vector<std::uint32_t> written;
};

// Counts its executions: the window adapters' clock action in place of the clock window.
class ClockActionProbe : public UICI::IUIAction {
public:
    // The check of the argument sits here, so an execution with anything but zero fails the
    // running test, whoever triggered it.
    void execute(float argument) override
    {
        ++executed;
        EXPECT_EQ(argument, 0.0f);
    }
    int executed = 0;
};

// Notes the sounds asked for and the requests to save the parameter settings.
class ClockRequests : public AODI::CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileReceiver,
                      public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    // The sounds are noted under the mutex because the test thread reads the list through sounds()
    // while messages are handled elsewhere. The save counter needs no lock, it is atomic.
    void onStartPlayingWaveFile(AODI::CMsgAODStartPlayingWaveFile* message) override
    {
        std::lock_guard lock(m_mutex);
        m_sounds.push_back(message->getSoundEnum());
    }
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings*) override { ++saves; }
    // Hands out a copy made under the lock, so the caller can go through it while further sounds
    // come in.
    std::vector<std::int32_t> sounds()
    {
        std::lock_guard lock(m_mutex);
        return m_sounds;
    }
    std::atomic<int> saves{0};

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_sounds;
};

// The window class needs some content to be built from; an empty panel is enough for tests that
// look at its models and actions and not at its widgets.
class ClockPopup : public CUIClock::IUIWinClock {
public:
    UIF::CUIFWidget* buildContent() override { return new UIF::CUIFPanel(0, 0, 100, 50, 0, 0); }
};

// Holds what a clock needs around it: manual ticks, a registry store in a file of its own, and the
// receivers of sounds and save requests. The clock itself is not made here, so that a test can
// first announce parameters, fill the store or register outputs and then call makeClock().
class Clock : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        // The manual ticks are installed ahead of the base fixture, so timers created from here on
        // advance only when a test calls ticks.tick() or elapse().
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        uicutiltest::ModelFixture::SetUp();
        ASSERT_TRUE(onUi([] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        // The process id and the test's name are part of the file name, so tests running side by
        // side do not share a stored offset.
        registryFile = std::filesystem::temp_directory_path() /
                       ("clock-registry-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        // A file left behind under the same name would give the new clock an old offset, so it
        // goes before the store is made.
        std::filesystem::remove(registryFile);
        store = std::make_unique<platform::RegistryStore>(registryFile.string());
        // Tests that set no time of their own start at 09:05:30. The 30 seconds matter: they show
        // whether setting the time keeps the seconds.
        g_clockHostNow = clockLocalTime(9, 5, 30);
        ASSERT_TRUE(onUi([this] {
            requests = std::make_unique<ClockRequests>();
            audio = std::make_unique<UICUtil::CUIAudioOutputDevice>(nullptr);
        }));
    }
    void TearDown() override
    {
        // The clock holds a plain pointer to the store, so it has to go before store.reset()
        // below. It is deleted on the UI thread, where it was made.
        ASSERT_TRUE(onUi([this] {
            clock.reset();
            audio.reset();
            requests.reset();
        }));
        // Only some tests install a point manager. It knows the two outputs by address, and they
        // are members of this fixture, so it is deleted while they still exist.
        if (IOPI::IIOPointMGR::getInstance() != nullptr) {
            IOPI::IIOPointMGR::deleteInstance();
        }
        store.reset();
        std::filesystem::remove(registryFile);
        uicutiltest::ModelFixture::TearDown();
    }
    // The store must outlive the clock made here. To make a second clock, reset the first one
    // before calling this again.
    void makeClock()
    {
        ASSERT_TRUE(onUi([this] { clock = std::make_unique<CUIClock>(store.get(), &clockTestHostTime); }));
    }
    // Publishes the two outputs under the names the clock writes to. The manager is deleted in
    // TearDown, so a test that calls this need not do it.
    void withOutputs()
    {
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("doRtcHour", &hourOutput);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("doRtcMinute", &minuteOutput);
    }
    // Sends the change from the UI thread and waits until it has been handled, so the next line of
    // a test already sees its effect. A failing ASSERT leaves this helper only, not the test that
    // called it.
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    // The alarm is three separate parameters, so they arrive one after the other, with mixtures of
    // old and new values in between. Tests therefore call this before the clock is made or while
    // no tick can come.
    void alarmAt(bool active, std::int32_t hour, std::int32_t minute)
    {
        announce(tempParameter(CUIClock::kAlarmActive, active));
        announce(tempParameter(CUIClock::kAlarmHour, hour));
        announce(tempParameter(CUIClock::kAlarmMinute, minute));
    }
    // Seconds of machine time; the host's clock moves with them.
    void elapse(std::uint32_t seconds)
    {
        // The host's clock jumps first, so a timer that expires during the ticks reads the new
        // time. The jump is made in one piece: a call with several minutes would hide the minutes
        // in between from the clock, which is why the alarm test goes in steps of ten seconds.
        g_clockHostNow += static_cast<std::time_t>(seconds);
        // Seconds become milliseconds and then whole ticks: ten seconds are 10000 ms divided by
        // the length of a tick.
        ticks.tick(seconds * 1000 / ticks.getTickMs());
        ASSERT_TRUE(settle());
    }
    // Needs a clock from makeClock(). The text is copied into the string while still on the UI
    // thread, so nothing of the model is touched after the call returns.
    std::string timeText()
    {
        std::string text;
        EXPECT_TRUE(onUi([&] { text = clock->getTimeModel()->getTextProvider()->getText(); }));
        return text;
    }

    FwManualTickTimerFactory ticks;
    std::filesystem::path registryFile;
    std::unique_ptr<platform::RegistryStore> store;
    std::unique_ptr<ClockRequests> requests;
    std::unique_ptr<UICUtil::CUIAudioOutputDevice> audio;
    std::unique_ptr<CUIClock> clock;
    // Registered by address in withOutputs(), so they have to stay in place until the point
    // manager is deleted.
    ClockOutput hourOutput;
    ClockOutput minuteOutput;
};

// No clock is made here: formatHour() is static and takes the format from the announced parameter.
TEST_F(Clock, TheHourFollowsTheDisplayFormat)
{
    struct Case {
        const char* format; // "-" while parameter 343 holds no value
        int hour;
        const char* hourText;
        const char* amPm;
    };
    // Only format 1 is the 12-hour form; no value, 0 and 2 all give 24 hours with an empty AM/PM
    // text. In the 12-hour form 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 13 - 12 = 01 PM.
    // Hours outside the day, 24 and -1, are shown as they are, with PM.
    const Case cases[] = {
        {"-", 13, "13", ""},   {"0", 13, "13", ""},   {"0", 0, "00", ""},    {"2", 13, "13", ""},
        {"1", 0, "12", "AM"},  {"1", 11, "11", "AM"}, {"1", 12, "12", "PM"}, {"1", 13, "01", "PM"},
        {"1", 23, "11", "PM"}, {"1", 24, "24", "PM"}, {"1", -1, "-1", "PM"},
    };
    for (const Case& c : cases) {
        if (std::string(c.format) == "-") {
            announce(uicutiltest::nullParameter(CUIClock::kDisplayFormat));
        } else {
            announce(tempParameter(CUIClock::kDisplayFormat, std::int32_t{std::stoi(c.format)}));
        }
        CUIClock::Text hourText{};
        CUIClock::Text amPm{};
        // Both buffers start full of letters, so the empty AM/PM text of the 24-hour form has to
        // be written by formatHour() and cannot come from a zeroed array.
        hourText.fill('x');
        amPm.fill('x');
        ASSERT_TRUE(onUi([&] { CUIClock::formatHour(c.hour, hourText, amPm); }));
        EXPECT_STREQ(hourText.data(), c.hourText) << "format " << c.format << ", hour " << c.hour;
        EXPECT_STREQ(amPm.data(), c.amPm) << "format " << c.format << ", hour " << c.hour;
    }
}

TEST_F(Clock, TheTimeModelShowsTheClockInTheDisplayFormatAndIsActiveWithTheAlarm)
{
    makeClock();
    EXPECT_EQ(timeText(), "09:05");
    // Making the clock is enough to publish its time model in the window adapters' slot; the end
    // of the test checks that deleting the clock empties the slot again.
    EXPECT_EQ(UICI::IUIWinAdapter::getClockModel(), clock->getTimeModel());

    uicutiltest::CountingObserver time;
    uicutiltest::CountingObserver amPm;
    UIF::CUIFPresentationModel* amPmModel = clock->getTimeModel()->getAmPmModel();
    ASSERT_TRUE(onUi([&] {
        clock->getTimeModel()->addObserver(&time);
        amPmModel->addObserver(&amPm);
    }));
    // Moving the host's clock alone notifies nobody. The change of the format below is what
    // updates the models, and one announcement must give exactly one update to each of the two
    // observers.
    g_clockHostNow = clockLocalTime(13, 7, 0);
    announce(tempParameter(CUIClock::kDisplayFormat, std::int32_t{1}));
    EXPECT_EQ(timeText(), "01:07");
    EXPECT_STREQ(clock->getTimeModel()->getAmPmText(), "PM");
    EXPECT_EQ(time.count, 1);
    EXPECT_EQ(amPm.count, 1);

    // A widget drawn with the time model shows the AM/PM text.
    std::string shown;
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFPanel widget(0, 0, 40, 20, 0, 0);
        clock->getTimeModel()->prepareWidget(&widget);
        shown = amPmModel->getTextProvider()->getText();
    }));
    EXPECT_EQ(shown, "PM");

    // Starts as true, so the check below can pass only if isActive() really returned false.
    bool active = true;
    ASSERT_TRUE(onUi([&] { active = clock->getTimeModel()->isActive(); }));
    EXPECT_FALSE(active) << "alarm without a value";
    announce(tempParameter(CUIClock::kAlarmActive, true));
    ASSERT_TRUE(onUi([&] { active = clock->getTimeModel()->isActive(); }));
    EXPECT_TRUE(active);
    EXPECT_EQ(time.count, 2) << "the alarm switch updates the model too";
    // The observers are local to this test, and the models belong to the clock, so they are taken
    // off before either goes away.
    ASSERT_TRUE(onUi([&] {
        clock->getTimeModel()->removeObserver(&time);
        amPmModel->removeObserver(&amPm);
    }));

    ASSERT_TRUE(onUi([&] { clock.reset(); }));
    EXPECT_EQ(UICI::IUIWinAdapter::getClockModel(), nullptr);
    EXPECT_EQ(CUIClock::getInstance(), nullptr);
}

// Follows one offset from its calculation through the outputs and the store to a second clock that
// reads the same file.
TEST_F(Clock, SettingTheTimeMovesTheKeptOffsetAndWritesTheRtcOutputs)
{
    withOutputs();
    makeClock();
    ASSERT_TRUE(onUi([&] { clock->setTime(23, 59); }));
    // The whole list is compared, so this also proves that one call of setTime() writes each
    // output once. The value is BCD: 0x23 stands for 23 hours.
    EXPECT_EQ(hourOutput.written, std::vector<std::uint32_t>{0x23});
    EXPECT_EQ(minuteOutput.written, std::vector<std::uint32_t>{0x59});
    EXPECT_EQ(timeText(), "23:59");
    // The seconds stay: the offset is whole minutes.
    EXPECT_EQ(clock->getOffset(), (23 - 9) * 3600 + (59 - 5) * 60);
    EXPECT_EQ(g_clockHostNow.load(), clockLocalTime(9, 5, 30)) << "the host's clock is not touched";

    // The time goes on from the new time, and a new clock finds the offset in the store.
    elapse(60);
    EXPECT_EQ(timeText(), "00:00");
    // The old clock is deleted in a step of its own, because make_unique below would otherwise
    // build the new one while the old one still exists.
    ASSERT_TRUE(onUi([&] { clock.reset(); }));
    // A second store on the same file proves that the offset reached the file and was not just
    // kept in the first store's memory.
    platform::RegistryStore reread(registryFile.string());
    ASSERT_TRUE(onUi([&] { clock = std::make_unique<CUIClock>(&reread, &clockTestHostTime); }));
    EXPECT_EQ(timeText(), "00:00");
    int hour = -1;
    int minute = -1;
    // Hour and minute are read before setTime() in the same call, so they belong to the time found
    // in the store.
    ASSERT_TRUE(onUi([&] {
        hour = clock->getHour();
        minute = clock->getMinute();
        clock->setTime(7, 3); // back before the host's time: a negative offset
    }));
    EXPECT_EQ(hour, 0);
    EXPECT_EQ(minute, 0);
    EXPECT_EQ(timeText(), "07:03");
    EXPECT_EQ(hourOutput.written.back(), 0x07u);
    EXPECT_EQ(minuteOutput.written.back(), 0x03u);

    // The host refuses a time outside the day: the clock stays.
    ASSERT_TRUE(onUi([&] { clock->setTime(24, 0); }));
    EXPECT_EQ(timeText(), "07:03");
    // This clock uses the local store, which ends with the test, so waiting for TearDown to delete
    // the clock would be too late.
    ASSERT_TRUE(onUi([&] { clock.reset(); }));
}

TEST_F(Clock, WithoutRtcPointsTheTimeIsSetAllTheSame)
{
    // A namespace without the points, and no namespace at all.
    for (bool registry : {true, false}) {
        if (registry) {
            IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        }
        // TearDown deletes just the last clock, so each round makes its own and ends it below.
        makeClock();
        ASSERT_TRUE(onUi([&] { clock->setTime(12, 34); }));
        EXPECT_EQ(timeText(), "12:34");
        ASSERT_TRUE(onUi([&] {
            // Both rounds share one store. Going back to the host's 09:05 removes the offset,
            // otherwise the second clock would start at 12:34 and the check above would prove
            // nothing.
            clock->setTime(9, 5);
            clock.reset();
        }));
        if (registry) {
            IOPI::IIOPointMGR::deleteInstance();
        }
    }
}

TEST_F(Clock, AStoredOffsetThatIsNoNumberCountsAsNone)
{
    ASSERT_EQ(store->createKey(CUIClock::kOffsetKey), platform::RegStatus::ok);
    // As a number this would be an offset of one hour and the clock would show 10:05. It is stored
    // as a string of five bytes, the four digits and the terminating zero, and the type decides:
    // the offset stays 0.
    const char text[] = "3600";
    ASSERT_EQ(store->setValue(CUIClock::kOffsetKey, CUIClock::kOffsetValue, platform::kRegSz, text, sizeof(text)),
              platform::RegStatus::ok);
    makeClock();
    EXPECT_EQ(clock->getOffset(), 0);
    EXPECT_EQ(timeText(), "09:05");
}

TEST_F(Clock, TheAlarmOpensTheClockWindowOnceInItsMinuteAndPlaysSoundNine)
{
    struct Case {
        const char* what;
        bool active;
        std::int32_t hour;
        std::int32_t minute;
        int fires;
    };
    // Of the eleven ticks, one falls into 07:29, six into 07:30 (from :05 to :55) and four into
    // 07:31 (from :05 to :35). A matching alarm sees its minute several times and must still fire
    // once.
    const Case cases[] = {
        {"active at 07:30", true, 7, 30, 1},      {"switched off", false, 7, 30, 0}, {"another hour", true, 8, 30, 0},
        {"another minute", true, 7, 31, 1}, // the run below reaches 07:31 as well
        {"a minute not reached", true, 7, 33, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_clockHostNow = clockLocalTime(7, 29, 45);
        alarmAt(c.active, c.hour, c.minute);
        ClockActionProbe* window = nullptr;
        ASSERT_TRUE(onUi([&] {
            window = new ClockActionProbe;
            // The test keeps a reference of its own, so the probe can still be read and released
            // after it has left the action slot.
            window->addRef();
            UICI::IUIWinAdapter::setClockAction(window);
        }));
        // The receiver lives through all the cases and its list keeps growing, so only the sounds
        // after this mark belong to the current case.
        const std::size_t soundsBefore = requests->sounds().size();
        // A new clock for each case starts its ten-second timer anew and carries over no memory of
        // an alarm that has already fired.
        makeClock();
        // 07:29:55, then every 10 seconds up to 07:31:35.
        for (int step = 0; step < 11; ++step) {
            elapse(10);
        }
        EXPECT_EQ(window->executed, c.fires);
        const std::vector<std::int32_t> sounds = requests->sounds();
        // The expected list holds the alarm sound as often as the alarm fires, so it is empty for
        // the cases with 0.
        EXPECT_EQ(std::vector<std::int32_t>(sounds.begin() + static_cast<std::ptrdiff_t>(soundsBefore), sounds.end()),
                  std::vector<std::int32_t>(static_cast<std::size_t>(c.fires), CUIClock::kAlarmSound));
        ASSERT_TRUE(onUi([&] {
            // The clock goes first, so no alarm can reach for the action while it is taken out of
            // the slot and released.
            clock.reset();
            UICI::IUIWinAdapter::setClockAction(nullptr);
            window->release();
        }));
    }
}

TEST_F(Clock, TheFirstTickInTheAlarmMinuteFiresWithinTenSeconds)
{
    // The clock was made at 07:29:59: the tick at 07:30:09 is the first to see minute 30.
    g_clockHostNow = clockLocalTime(7, 29, 59);
    alarmAt(true, 7, 30);
    auto* window = new ClockActionProbe;
    ASSERT_TRUE(onUi([&] {
        window->addRef();
        UICI::IUIWinAdapter::setClockAction(window);
    }));
    makeClock();
    // The host now shows 07:30:08, already in the alarm minute, but the timer is one tick short of
    // its period. Nothing may happen yet: the alarm is looked at on the timer's tick and not
    // whenever the time changes.
    g_clockHostNow += 9;
    ticks.tick(CUIClock::kTimerMs / ticks.getTickMs() - 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->executed, 0) << "no tick before ten seconds";
    g_clockHostNow += 1;
    ticks.tick();
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->executed, 1);
    ASSERT_TRUE(onUi([&] {
        clock.reset();
        UICI::IUIWinAdapter::setClockAction(nullptr);
        window->release();
    }));
}

// ---- the clock window ------------------------------------------------------------------------

class ClockWindow : public Clock {
protected:
    // The base goes first because it prepares the UI side on which the window is made. The
    // recorder listens to the two alarm parameters, so requests for them are noted as text such as
    // "340=6".
    void SetUp() override
    {
        Clock::SetUp();
        ASSERT_TRUE(onUi([this] {
            changes = std::make_unique<uicutiltest::ChangeRequests>(
                std::initializer_list<std::uint16_t>{CUIClock::kAlarmHour, CUIClock::kAlarmMinute});
            window = new ClockPopup;
        }));
    }
    void TearDown() override
    {
        // The window is held by a plain pointer, so it is disposed of by hand, before the base
        // fixture takes down the clock and the store.
        ASSERT_TRUE(onUi([this] {
            window->dispose();
            changes.reset();
        }));
        Clock::TearDown();
    }
    void openWindow()
    {
        // No screen in these tests: the models load, the pop-up itself stays closed.
        ASSERT_TRUE(onUi([this] { window->open(nullptr); }));
    }
    void setField(UIF::CUIFValueModel* model, float value)
    {
        ASSERT_TRUE(onUi([&] { model->setValue(value); }));
    }
    // The save and the parameter changes are sent as messages, so the action counts as done only
    // after settle().
    void runSetTime()
    {
        ASSERT_TRUE(onUi([this] { window->getActionSetTime()->run(nullptr); }));
        ASSERT_TRUE(settle());
    }
    std::string text(UIF::CUIFModel* model)
    {
        std::string shown;
        EXPECT_TRUE(onUi([&] { shown = model->getTextProvider()->getText(); }));
        return shown;
    }

    ClockPopup* window = nullptr;
    std::unique_ptr<uicutiltest::ChangeRequests> changes;
};

TEST_F(ClockWindow, OpeningLoadsTheClockAndTheAlarmAsUnchangedFields)
{
    EXPECT_EQ(UICI::IUIWinAdapter::getClockAction(), static_cast<UICI::IUIAction*>(window));
    makeClock();
    alarmAt(true, 7, 30);
    openWindow();
    EXPECT_EQ(text(window->getHourModel()), "09");
    EXPECT_EQ(text(window->getMinuteModel()), "05");
    EXPECT_EQ(text(window->getAlarmHourModel()), "07");
    EXPECT_EQ(text(window->getAlarmMinuteModel()), "30");
    // The action writes a field only if it was changed, so a field that came out of loading as
    // selected would be written back without the user's doing.
    for (UIF::CUIFValueModel* model : {static_cast<UIF::CUIFValueModel*>(window->getHourModel()),
                                       static_cast<UIF::CUIFValueModel*>(window->getMinuteModel()),
                                       static_cast<UIF::CUIFValueModel*>(window->getAlarmHourModel()),
                                       static_cast<UIF::CUIFValueModel*>(window->getAlarmMinuteModel())}) {
        EXPECT_FALSE(model->isSelected());
    }
    EXPECT_EQ(window->getHourModel()->getMaximum(), 23.0f);
    EXPECT_EQ(window->getMinuteModel()->getMaximum(), 59.0f);
    EXPECT_EQ(window->getAlarmHourModel()->getMaximum(), 23.0f);
    EXPECT_EQ(window->getAlarmMinuteModel()->getMaximum(), 59.0f);

    // Parameters without a value load as 00:00.
    announce(uicutiltest::nullParameter(CUIClock::kAlarmHour));
    announce(uicutiltest::nullParameter(CUIClock::kAlarmMinute));
    // Opening again loads the fields again, so the 07:30 of the first opening must not remain.
    openWindow();
    EXPECT_EQ(text(window->getAlarmHourModel()), "00");
    EXPECT_EQ(text(window->getAlarmMinuteModel()), "00");

    // The accessors by name, for the generated layout.
    ASSERT_TRUE(onUi([this] {
        EXPECT_EQ(window->lookup("getHourModel"), window->getHourModel());
        EXPECT_EQ(window->lookup("getAlarmHourAmPmModel"), window->getAlarmHourAmPmModel());
        EXPECT_EQ(window->lookup("getActionSetTime"), window->getActionSetTime());
        // A name that begins with create gives a new action that nobody holds yet, unlike the
        // getters above, which return the window's own objects. Taking and releasing one reference
        // lets it go.
        UIF::IUIFReferenceCounted* editText = window->lookup("createActionChangeAlarmText");
        EXPECT_NE(editText, nullptr);
        editText->addRef();
        editText->release();
        EXPECT_NE(window->lookup("getCloseAction"), nullptr);
    }));
}

TEST_F(ClockWindow, TheFieldsKeepWholeNumbersAndFollowTheDisplayFormat)
{
    uicutiltest::CountingObserver hour;
    uicutiltest::CountingObserver amPm;
    ASSERT_TRUE(onUi([&] {
        window->getHourModel()->addObserver(&hour);
        window->getHourAmPmModel()->addObserver(&amPm);
    }));
    // Fractions are cut and not rounded: 5.9 stays at minute 5. No clock exists in this test, so
    // the fields work on their own.
    setField(window->getHourModel(), 13.7f);
    setField(window->getMinuteModel(), 5.9f);
    EXPECT_EQ(window->getHourModel()->getValue(), 13.0f);
    EXPECT_EQ(text(window->getHourModel()), "13");
    EXPECT_EQ(text(window->getMinuteModel()), "05");
    EXPECT_EQ(text(window->getHourAmPmModel()), "");
    EXPECT_EQ(hour.count, 1);
    EXPECT_EQ(amPm.count, 1);

    // The field still holds 13 and only its text changes, to 13 - 12 = 01 with PM. Both models
    // have to notify again, or widgets would go on showing the old form.
    announce(tempParameter(CUIClock::kDisplayFormat, std::int32_t{1}));
    EXPECT_EQ(text(window->getHourModel()), "01");
    EXPECT_EQ(text(window->getHourAmPmModel()), "PM");
    EXPECT_EQ(hour.count, 2);
    EXPECT_EQ(amPm.count, 2);
    ASSERT_TRUE(onUi([&] {
        window->getHourModel()->removeObserver(&hour);
        window->getHourAmPmModel()->removeObserver(&amPm);
    }));
}

TEST_F(ClockWindow, TheSetTimeActionWritesOnlyChangedFieldsAndAlwaysAsksToSave)
{
    makeClock();
    alarmAt(false, 7, 30);

    // Only the alarm changed: the clock stays, parameters 340 and 341 are requested.
    openWindow();
    setField(window->getAlarmHourModel(), 6.0f);
    setField(window->getAlarmMinuteModel(), 45.0f);
    runSetTime();
    EXPECT_EQ(clock->getOffset(), 0);
    // The list of requests is never emptied, so the later steps check that its size stays at 2 to
    // show that no further change was asked for.
    EXPECT_EQ(changes->requests(), (std::vector<std::string>{"340=6", "341=45"}));
    EXPECT_EQ(requests->saves.load(), 1);

    // Only the minute changed: the clock moves, with the hour as it was.
    openWindow();
    // The field was loaded with 09:05, so the action has to combine the new minute with the loaded
    // hour: 09:20.
    setField(window->getMinuteModel(), 20.0f);
    runSetTime();
    EXPECT_EQ(timeText(), "09:20");
    EXPECT_EQ(changes->requests().size(), 2u);
    EXPECT_EQ(requests->saves.load(), 2);

    // Nothing changed: only the save.
    openWindow();
    runSetTime();
    EXPECT_EQ(timeText(), "09:20");
    EXPECT_EQ(changes->requests().size(), 2u);
    EXPECT_EQ(requests->saves.load(), 3);

    // Without a clock the fields are not written, the save is asked for all the same.
    ASSERT_TRUE(onUi([&] { clock.reset(); }));
    setField(window->getAlarmHourModel(), 1.0f);
    runSetTime();
    EXPECT_EQ(changes->requests().size(), 2u);
    EXPECT_EQ(requests->saves.load(), 4);
}

TEST_F(ClockWindow, TheWindowGoesOutOfTheClockActionSlot)
{
    EXPECT_EQ(UICI::IUIWinAdapter::getClockAction(), static_cast<UICI::IUIAction*>(window));
    ASSERT_TRUE(onUi([this] {
        window->dispose();
        EXPECT_EQ(UICI::IUIWinAdapter::getClockAction(), nullptr);
        // TearDown disposes of the window that the pointer names, so a new one has to take the
        // place of the one just disposed of.
        window = new ClockPopup;
    }));
}

} // namespace

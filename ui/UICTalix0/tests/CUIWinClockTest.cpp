// The clock pop-up with its real screen file, on the UI thread's window loop: the screen loads with
// every name bound (40 widgets on an 800 x 480 root, its pictures and help pages in the factory
// archives); "ok" sets only what changed and saves the settings, "esc" clears the settings layer;
// the fields wrap and follow the display format; running the window while it is open opens it
// afresh; the safety circuit never closes it.
#include "ui/UICTalix0/CUIWinClock.h"

#include "drives/USSI/CMsgUSSSet.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "platform/RegistryStore.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/PopupScreenKit.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace clockwindowtest {

using popupscreentest::modelText;
using UICTalix0::CUIWinClock;
using UICUtil::CUIClock;

// The clock's host time of these tests: 09:05 local time on a fixed day.
std::time_t clockWindowHostTime()
{
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 14;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// The parameter messages the window sends, in order: "<id>=<long value>", "save", "clear <layer>".
class ClockWindowMessages : public partest::ChangeRequests,
                            public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                            public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver {
public:
    ClockWindowMessages()
    {
        registerParameter(CUIClock::kAlarmHour, true);
        registerParameter(CUIClock::kAlarmMinute, true);
    }
    void onRequest(const PARI::ParameterConstPtr& parameter) override
    {
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        add(std::to_string(parameter->getId()) + "=" +
            (value.isNull() || !value->isScalar() ? "?" : std::to_string(value->getLong())));
    }
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings*) override { add("save"); }
    void onMsgPARClearParameterLayer(PARI::CMsgPARClearParameterLayer* message) override
    {
        add("clear " + std::to_string(message->getLayer()));
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> taken;
        taken.swap(m_heard);
        return taken;
    }

private:
    void add(std::string text)
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(std::move(text));
    }
    std::mutex m_mutex;
    std::vector<std::string> m_heard;
};

class ClockScreen : public popupscreentest::PopupScreen {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        popupscreentest::PopupScreen::SetUp();
        registryFile =
            std::filesystem::temp_directory_path() / ("clock-window-registry-" + std::to_string(::getpid()) + ".txt");
        std::filesystem::remove(registryFile);
        store = std::make_unique<platform::RegistryStore>(registryFile.string());
        announce(CUIClock::kAlarmHour, std::int32_t{7});
        announce(CUIClock::kAlarmMinute, std::int32_t{30});
        announce(CUIClock::kDisplayFormat, std::int32_t{0});
        announce(CUIClock::kAlarmActive, true);
        ASSERT_TRUE(onUi([this] {
            clock = std::make_unique<CUIClock>(store.get(), &clockWindowHostTime);
            window = new CUIWinClock(nullptr, library.get());
            messages = std::make_unique<ClockWindowMessages>();
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            window->dispose();
            clock.reset();
            messages.reset();
        }));
        ASSERT_TRUE(settle());
        store.reset();
        std::filesystem::remove(registryFile);
        popupscreentest::PopupScreen::TearDown();
    }
    template <class Value>
    void announce(std::uint16_t id, Value value)
    {
        const PARI::ParameterConstPtr parameter = uicutiltest::tempParameter(id, value);
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    // Runs the window as its button does.
    void run()
    {
        ASSERT_TRUE(onUi([this] { window->execute(0.0f); }));
        ASSERT_TRUE(settle());
    }
    bool isOpen() { return windowOpen(*window); }
    // On the UI thread: the widget of the open window's table row (2 up to 40), or null.
    UIF::CUIFWidget* rowHere(int number) { return windowRowHere(*window, number); }
    UIF::CUIFWidget* row(int number) { return windowRow(*window, number); }
    // The texts of the rows, joined by "|".
    std::string texts(std::initializer_list<int> numbers)
    {
        std::string text;
        EXPECT_TRUE(onUi([&] {
            for (int number : numbers) {
                text += (text.empty() ? "" : "|") + modelText(rowHere(number));
            }
        }));
        return text;
    }
    std::string clockTime()
    {
        std::string text;
        EXPECT_TRUE(onUi([&] { text = std::to_string(clock->getHour()) + ":" + std::to_string(clock->getMinute()); }));
        return text;
    }
    void setClock(int hour, int minute)
    {
        ASSERT_TRUE(onUi([&] { clock->setTime(hour, minute); }));
        ASSERT_TRUE(settle());
    }

    FwManualTickTimerFactory ticks;
    std::filesystem::path registryFile;
    std::unique_ptr<platform::RegistryStore> store;
    std::unique_ptr<CUIClock> clock;
    CUIWinClock* window = nullptr;
    std::unique_ptr<ClockWindowMessages> messages;
};

// The rows of the table the tests touch and read.
constexpr int kEsc = 4;
constexpr int kOk = 5;
constexpr int kMinute = 9;
constexpr int kMinutePlus = 10;
constexpr int kMinuteMinus = 11;
constexpr int kHour = 13;
constexpr int kHourPlus = 14;
constexpr int kHourMinus = 15;
constexpr int kAmPm = 16;
constexpr int kAlarmMinutePlus = 31;

} // namespace clockwindowtest

using namespace clockwindowtest;

TEST_F(ClockScreen, ScreenFilesLoadWithEveryNameBoundAndEveryResourcePacked)
{
    popupscreentest::ScreenFacts facts;
    std::size_t tableSize = 0;
    bool loaded = false;
    ASSERT_TRUE(onUi([&] {
        const UICTalix0::CScreenNames names = window->screenNames();
        tableSize = names.size();
        loaded = popupscreentest::loadScreen(*library, CUIWinClock::kScreenClass, names, facts);
    }));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(facts.nodes, 40U);
    const std::set<std::string> pictures = {"ESC",          "OK",           "WATCH_SMALL",     "CLOCK",
                                            "PLUS",         "MINUS",        "PM-AM_24",        "CLOCK_ALARM0",
                                            "CLOCK_ALARM1", "CLOCK_ALARM2", "KNOBSTITCHWIDTH", "KNOBSTITCHLENGTH"};
    EXPECT_EQ(facts.pictures, pictures);
    const std::set<std::string> pages = {"w0266", "w0315", "w4724", "w4726", "w4727"};
    EXPECT_EQ(facts.helpPages, pages);
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(facts.namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
    popupscreentest::expectPacked(pictures, pages);

    run();
    ASSERT_TRUE(isOpen());
    int width = 0;
    int height = 0;
    ASSERT_TRUE(onUi([&] {
        width = window->getContent()->getWidth();
        height = window->getContent()->getHeight();
    }));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 480);
}

TEST_F(ClockScreen, OkSetsOnlyWhatChangedAndThenSavesTheSettings)
{
    const struct {
        const char* name;
        std::vector<int> touches;
        std::vector<std::string> sent;
        const char* time;
    } cases[] = {
        {"nothing changed", {}, {"save"}, "9:5"},
        {"only the alarm minute", {kAlarmMinutePlus}, {"341=31", "save"}, "9:5"},
        {"the time", {kHourMinus, kMinutePlus}, {"save"}, "8:6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setClock(9, 5);
        messages->take();
        run();
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(texts({kHour, kMinute}), "09|05") << "the fields start at the clock's time";
        for (int touched : c.touches) {
            click(row(touched));
        }
        click(row(kOk));
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(messages->take(), c.sent);
        EXPECT_EQ(clockTime(), c.time);
    }
}

TEST_F(ClockScreen, EscClosesAndClearsTheSettingsLayer)
{
    run();
    click(row(kMinutePlus));
    click(row(kEsc));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(messages->take(), std::vector<std::string>{"clear 2"});
    EXPECT_EQ(clockTime(), "9:5");
}

TEST_F(ClockScreen, TheFieldsWrapBothWays)
{
    const struct {
        int hour;
        int minute;
        int button;
        const char* shown;
    } cases[] = {
        {9, 59, kMinutePlus, "09|00"},
        {9, 0, kMinuteMinus, "09|59"},
        {23, 5, kHourPlus, "00|05"},
        {0, 5, kHourMinus, "23|05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " row " + std::to_string(c.button));
        setClock(c.hour, c.minute);
        run();
        click(row(c.button));
        EXPECT_EQ(texts({kHour, kMinute}), c.shown);
    }
}

TEST_F(ClockScreen, TheHourFollowsTheDisplayFormat)
{
    const struct {
        std::int32_t format;
        int hour;
        const char* shown;
    } cases[] = {
        {1, 0, "12|AM"}, {1, 13, "01|PM"}, {1, 12, "12|PM"}, {0, 0, "00|"}, {0, 13, "13|"}, {2, 13, "13|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + " " + std::to_string(c.hour));
        announce(CUIClock::kDisplayFormat, c.format);
        setClock(c.hour, 5);
        run();
        EXPECT_EQ(texts({kHour, kAmPm}), c.shown);
    }
}

TEST_F(ClockScreen, RunningTheOpenWindowOpensItAfreshWithTheClocksTime)
{
    run();
    click(row(kMinutePlus));
    ASSERT_EQ(texts({kMinute}), "06");
    UIF::CUIFWidget* first = nullptr;
    ASSERT_TRUE(onUi([&] { first = window->getContent(); }));
    run();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(dialogs(), 1);
    UIF::CUIFWidget* second = nullptr;
    ASSERT_TRUE(onUi([&] { second = window->getContent(); }));
    EXPECT_NE(second, first);
    EXPECT_EQ(texts({kMinute}), "05") << "fresh models";
}

TEST_F(ClockScreen, TheSafetyCircuitNeitherKeepsItClosedNorClosesIt)
{
    const auto circuit = [this](bool active) {
        ASSERT_TRUE(onUi([&] { USSI::CMsgUSSSet::CMsgUSSSetSender().send(active); }));
        ASSERT_TRUE(settle());
    };
    circuit(true);
    run();
    EXPECT_TRUE(isOpen());
    circuit(true);
    EXPECT_TRUE(isOpen());
    circuit(false);
    EXPECT_TRUE(isOpen());
}

TEST_F(ClockScreen, TheVisiblePartDrawsAsItsReference)
{
    announce(CUIClock::kAlarmText, std::string("Lunch"));
    run();
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinClock-visible"));
}

// Every key of the simulation window's front panel pressed as a user presses it, in the real
// program on a fresh machine root (offscreen): the mouse button goes down on the key's face in the
// window, stays down for the row's time and comes up, and the row checks what the key's help card
// says it does. One row a program, so that each starts from the sewing screen at rest.
//
// The start/stop key is the key under the start lights: it must be held for its hold time, and
// then the shaft turns at the speed slider's speed, with the foot control plugged in or not, and
// pressed again it stops; released early it starts nothing. The window's keys of the safety
// circuit's key sense are the only ones that can run the shaft (the manual speed sensor passes a
// key on only while the circuit is active), which is why start/stop and kickback sit on them.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace frontpanele2e {

using namespace std::chrono_literals;
using apptest::RunningProgram;

struct WindowPoint {
    std::int32_t x;
    std::int32_t y;
};

// The middle of each key of the window (its rectangle in the simulation window's screen file).
constexpr WindowPoint kStartStopKey{101, 504};    // key 6, under the start lights
constexpr WindowPoint kReverseKey{81, 537};       // key 0
constexpr WindowPoint kKickbackKey{63, 568};      // key 9
constexpr WindowPoint kSegmentKey{46, 598};       // key 1
constexpr WindowPoint kSecuringKey{188, 292};     // key 3
constexpr WindowPoint kTutorialKey{89, 292};      // key 10
constexpr WindowPoint kNeedleLeftKey{836, 381};   // key 5
constexpr WindowPoint kNeedleRightKey{950, 382};  // key 2
constexpr WindowPoint kHomeKey{308, 348};         // key 800
constexpr WindowPoint kSetupKey{376, 348};        // key 508
constexpr WindowPoint kEmbroideryKey{444, 349};   // key 509
constexpr WindowPoint kSewingKey{511, 349};       // key 520
constexpr WindowPoint kAdviceKey{579, 349};       // key 521
constexpr WindowPoint kPatternBeginKey{647, 349}; // key 523
constexpr WindowPoint kHelpKey{737, 349};         // key 507
// The lower knob's right half, which turns it to the right.
constexpr WindowPoint kLowerKnobRight{950, 270};
// The speed slider (the bar at 89, 350, 100 wide) rests at its middle: half speed, 5 + (1000 - 5)
// * 50 / 100 rpm. Touched at three quarters it asks for some 740 rpm; a loaded host's shaft
// follows slower (PublishedValues.h), but faster than at half speed.
constexpr std::int32_t kSliderPositionId = 156; // KVD_SSU_SLIDER_POS, percent
constexpr double kHalfSpeedRpm = 502.0;
constexpr WindowPoint kSliderThreeQuarters{164, 374};
constexpr WindowPoint kSliderLeftEnd{89, 374};
constexpr WindowPoint kSliderRightEnd{188, 374};
// Above the creeping shaft of the slider's left end (the lowest speed, 5 rpm), far below half speed.
constexpr double kCreepMaxRpm = 100.0;
#ifdef KVD_APPTEST_UNDER_TSAN
constexpr double kFasterThanHalfRpm = 520.0;
#else
constexpr double kFasterThanHalfRpm = 600.0;
#endif

// How long the start/stop key is held to start: its hold time in Sewing (2000 ms, the manual
// speed sensor's configuration) and a margin for the way of the press to the sensor on a loaded
// host; a press shorter than the hold time.
constexpr int kStartHoldMs = 3500;
constexpr int kShortPressMs = 1000;
// A key that runs the shaft from rest reaches the sensor only once the safety circuit that its
// press started is active (80 ms after the key sense, later on a loaded host); a release before
// that drops the press. Such keys are pressed for this long, less than the kickback key's 2000 ms
// that change the needle's stop position.
constexpr int kShaftKeyPressMs = 1000;
constexpr int kTapMs = 100;

constexpr std::int32_t kStartLight = 4;           // green: the machine is ready to start
constexpr std::int32_t kSecuringLight = 2;        // the light of the securing key
constexpr std::int32_t kTemporaryReverseId = 262; // SEW_TEMPORARY_REVERSE_Y
constexpr std::int32_t kNeedleOffsetId = 214;     // SEW_OFFSET_X, mm
constexpr std::int32_t kStitchLengthId = 216;     // SEW_SCALE_Y, mm

constexpr const char* kSewingHelpReference = "app/tests/reference/sewing-help.png";
constexpr const char* kHelpOverlayReference = "app/tests/reference/context-help-overlay.png";
constexpr const char* kAdviceFabricsReference = "app/tests/reference/advice-fabrics.png";
constexpr const char* kSetupMenuReference = "ui/UICTalix0/tests/reference/CUIWinSetup-menu.png";
constexpr const char* kSetupHomeReference = "ui/UICTalix0/tests/reference/CUIWinSetup-home.png";

// The mouse button pressed (1) or released (0) over the window's point, as the window's pointer
// reports it.
std::string pointer(int action, WindowPoint at)
{
    return apptest::element("CCmdMsg", "<Message TYPE=\"CMsgPDCPointingStateChanged\"><Action>" +
                                           std::to_string(action) + " </Action><Button>1 </Button><PositionX>" +
                                           std::to_string(at.x) + " </PositionX><PositionY>" + std::to_string(at.y) +
                                           " </PositionY></Message>");
}

// The key pressed, held for the time and released.
std::string press(WindowPoint key, int holdMs)
{
    return pointer(1, key) + apptest::pauseMs(holdMs) + pointer(0, key);
}

class FrontPanelKeysEndToEnd;

struct KeyRow {
    const char* name;
    void (FrontPanelKeysEndToEnd::*check)();
};

void PrintTo(const KeyRow& row, std::ostream* out)
{
    *out << row.name;
}

class FrontPanelKeysEndToEnd : public ::testing::TestWithParam<KeyRow> {
protected:
    // Until the sewing screen shows, the first start's setup holds the pointer.
    void SetUp() override
    {
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(screenShows("sewing.png", apptest::kSewingScreenReference));
    }
    void TearDown() override
    {
        const std::string output = program.output();
        for (const char* failure : {"USS/Error", "MSSZB2/Error", "USC/Error", "SW Failure", "/FatalError/"}) {
            EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
        }
        program.expectOrderlyEnd();
    }

public:
    // The rows' checks, and what they share.
    // The key pressed, held and released. The window gets presses and releases in the order sent,
    // however late it reads them; each check still presses a key again only once the window has
    // shown the effect of its pointer before, as a user does.
    void pressKey(WindowPoint key, int holdMs)
    {
        ASSERT_TRUE(program.scriptSucceeds(press(key, holdMs))) << program.output();
    }

    void clickWindow(WindowPoint at)
    {
        ASSERT_TRUE(program.scriptSucceeds(apptest::windowClick(at.x, at.y))) << program.output();
    }

    // The sensor that the sewing controller activated has reported the resting pedal: a key of the
    // shaft can run it.
    void waitUntilShaftReady()
    {
        ASSERT_TRUE(apptest::waitUntilPedalReady(program));
        ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
        // The slider stands at its middle until it is touched.
        ASSERT_TRUE(apptest::subscribeParameter(program.pc, kSliderPositionId));
        ASSERT_TRUE(apptest::waitForPublishedValue(program.pc, kSliderPositionId, 50, 50, 30s).has_value())
            << program.output();
    }

    ::testing::AssertionResult lightIs(std::int32_t light, bool on)
    {
        if (program.scriptSucceeds(apptest::element("CCmdKICCheckLEDState",
                                                    "<TimeoutMs>20000 </TimeoutMs><LEDID>" + std::to_string(light) +
                                                        " </LEDID><Activated>" + (on ? "1" : "0") + " </Activated>"))) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "light " << light << " is not " << (on ? "on" : "off") << "\n"
                                             << program.output();
    }

    // The machine screen shows the picture (below the checkout), the stitch preview's strip left out.
    ::testing::AssertionResult screenShows(const char* name, const char* referencePath)
    {
        return apptest::screenShows(program, root, name, referencePath, 30s, apptest::kStitchPreviewStrip);
    }

    // Waits until the output shows the text for the count's time.
    ::testing::AssertionResult shownTimes(const std::string& text, std::size_t count)
    {
        if (kvdtest::waitUntil([&] { return apptest::occurrences(program.output(), text) >= count; }, 60s)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "\"" << text << "\" not shown " << count << " times\n"
                                             << program.output();
    }

    // The key's virtual function fires when the key is pressed and released: the one check where
    // the function's effect does not show on the straight stitch the machine starts with.
    void expectFunctionOfKey(WindowPoint key, int functionId)
    {
        const std::string waitForFunction = "<Command1 TYPE=\"CCmdVFMCheckFunction\"><TimeoutMs>30000 </TimeoutMs>"
                                            "<FunctionId>" +
                                            std::to_string(functionId) + " </FunctionId></Command1>";
        const std::string pressKey = "<Command2 TYPE=\"CCmdComposite\"><Commands>" + apptest::pauseMs(1000) +
                                     press(key, kTapMs) + "</Commands></Command2>";
        const std::string response =
            program.runScript("<Element TYPE=\"CCmdParallel\">" + waitForFunction + pressKey + "</Element>");
        EXPECT_NE(response.find("onCmdExecuterSuccessful"), std::string::npos) << response << program.output();
    }

    // The start/stop key held for its hold time runs the shaft at the slider's speed with the
    // start light off; pressed again it stops the needle up with the light on again.
    void startAndStopWithTheKey()
    {
        ASSERT_TRUE(lightIs(kStartLight, true));
        pressKey(kStartStopKey, kStartHoldMs);
        EXPECT_TRUE(apptest::waitForRunningSpeed(program.pc, kHalfSpeedRpm, 60s)) << program.output();
        EXPECT_TRUE(lightIs(kStartLight, false));
        // The slider moved on while it sews: faster.
        clickWindow(kSliderThreeQuarters);
        std::optional<double> last;
        EXPECT_TRUE(
            apptest::waitForPublishedValue(program.pc, apptest::kCurrentSpeedId, kFasterThanHalfRpm, 1100, 60s, &last)
                .has_value())
            << "last published speed: " << (last ? std::to_string(*last) : std::string("none")) << "\n"
            << program.output();
        pressKey(kStartStopKey, kTapMs);
        EXPECT_TRUE(apptest::waitForStandstill(program.pc, 60s)) << program.output();
        EXPECT_TRUE(apptest::needleStandsUp(program.pc)) << program.output();
        EXPECT_TRUE(lightIs(kStartLight, true));
    }

    void startStopWithFootControl()
    {
        waitUntilShaftReady();
        startAndStopWithTheKey();
    }

    void startStopWithoutFootControl()
    {
        waitUntilShaftReady();
        ASSERT_TRUE(
            program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange("FootControlConnected", 0)));
        ASSERT_TRUE(shownTimes("enter runDisconnect", 1));
        startAndStopWithTheKey();
        EXPECT_EQ(apptest::occurrences(program.output(), "enter runConnect_moving"), 0u) << program.output();
    }

    // The slider set while the shaft stands gives the speed of the next start by the key, without a
    // foot control: at its left end the lowest speed (the shaft creeps), at its right end nearly the
    // highest. The walk touched the ends and saw runs alike.
    void startStopAtTheSliderEnds()
    {
        waitUntilShaftReady();
        ASSERT_TRUE(
            program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange("FootControlConnected", 0)));
        ASSERT_TRUE(shownTimes("enter runDisconnect", 1));
        struct End {
            const char* what;
            WindowPoint at;
            double positionMin;
            double positionMax;
            bool fast;
        };
        const End ends[] = {
            {"left end", kSliderLeftEnd, 0, 1, false},
            {"right end", kSliderRightEnd, 97, 100, true},
        };
        for (const End& end : ends) {
            SCOPED_TRACE(end.what);
            clickWindow(end.at);
            std::optional<double> position;
            EXPECT_TRUE(apptest::waitForPublishedValue(program.pc, kSliderPositionId, end.positionMin, end.positionMax,
                                                       30s, &position)
                            .has_value())
                << "the slider stands at " << (position ? std::to_string(*position) : std::string("?")) << " percent";
            ASSERT_TRUE(lightIs(kStartLight, true));
            pressKey(kStartStopKey, kStartHoldMs);
            EXPECT_TRUE(lightIs(kStartLight, false)) << "the key started nothing";
            std::optional<double> last;
            if (end.fast) {
                EXPECT_TRUE(apptest::waitForPublishedValue(program.pc, apptest::kCurrentSpeedId, kFasterThanHalfRpm,
                                                           1100, 60s, &last)
                                .has_value())
                    << "last published speed: " << (last ? std::to_string(*last) : std::string("none"));
            } else {
                // The lowest speed is some 5 rpm: in a few seconds nothing near half speed.
                EXPECT_FALSE(
                    apptest::waitForPublishedValue(program.pc, apptest::kCurrentSpeedId, kCreepMaxRpm, 1100, 5s, &last)
                        .has_value())
                    << "published speed: " << (last ? std::to_string(*last) : std::string("none"));
            }
            pressKey(kStartStopKey, kTapMs);
            EXPECT_TRUE(apptest::waitForStandstill(program.pc, 60s)) << program.output();
            EXPECT_TRUE(lightIs(kStartLight, true));
        }
    }

    void startStopReleasedEarly()
    {
        waitUntilShaftReady();
        pressKey(kStartStopKey, kShortPressMs);
        // The press reached the sensor and its release before the hold time took it back.
        ASSERT_TRUE(shownTimes("enter runConnect_buttonPressed", 1));
        ASSERT_TRUE(shownTimes("enter runConnect_stop", 2));
        ASSERT_TRUE(program.scriptSucceeds(apptest::pauseMs(3000))) << program.output();
        EXPECT_EQ(apptest::occurrences(program.output(), "enter runConnect_moving"), 0u) << program.output();
        EXPECT_TRUE(lightIs(kStartLight, true));
    }

    // One press lowers the needle (the shaft turns half a revolution), the next raises it.
    void kickback()
    {
        waitUntilShaftReady();
        ASSERT_TRUE(apptest::needleStandsUp(program.pc)) << program.output();
        ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kShaftPositionId));
        pressKey(kKickbackKey, kShaftKeyPressMs);
        EXPECT_TRUE(apptest::waitForPublishedValue(program.pc, apptest::kShaftPositionId, 90, 270, 30s).has_value())
            << "the needle is not lowered\n"
            << program.output();
        // The wait for the position skipped the speeds published meanwhile, the last of them too when
        // the half turn ended first: a new subscription publishes the speed as it stands now.
        ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
        ASSERT_TRUE(apptest::waitForStandstill(program.pc, 30s)) << program.output();
        pressKey(kKickbackKey, kShaftKeyPressMs);
        EXPECT_TRUE(kvdtest::waitUntil([&] { return static_cast<bool>(apptest::needleStandsUp(program.pc)); }, 30s))
            << "the needle is not raised\n"
            << program.output();
    }

    // Reverse while the key is held, forward again once it is released.
    void reverse()
    {
        ASSERT_TRUE(apptest::subscribeParameter(program.pc, kTemporaryReverseId));
        ASSERT_TRUE(program.scriptSucceeds(pointer(1, kReverseKey))) << program.output();
        EXPECT_TRUE(apptest::waitForPublishedValue(program.pc, kTemporaryReverseId, 1, 1, 30s).has_value())
            << program.output();
        ASSERT_TRUE(program.scriptSucceeds(pointer(0, kReverseKey))) << program.output();
        EXPECT_TRUE(apptest::waitForPublishedValue(program.pc, kTemporaryReverseId, 0, 0, 30s).has_value())
            << program.output();
    }

    // The straight stitch has one segment and stands at its first stitch: the keys' functions
    // reach the machine, with nothing else to see.
    void segmentChange() { expectFunctionOfKey(kSegmentKey, 1); }
    void patternBegin() { expectFunctionOfKey(kPatternBeginKey, 16); }

    // Securing on, its light on; pressed again, off.
    void securing()
    {
        ASSERT_TRUE(lightIs(kSecuringLight, false));
        pressKey(kSecuringKey, kTapMs);
        EXPECT_TRUE(lightIs(kSecuringLight, true));
        pressKey(kSecuringKey, kTapMs);
        EXPECT_TRUE(lightIs(kSecuringLight, false));
    }

    // Each key moves the needle position to its side, by 0.2 mm a step (and a step more every
    // 200 ms while it is held, which a late release on a loaded host can add).
    void needlePosition()
    {
        ASSERT_TRUE(apptest::subscribeParameter(program.pc, kNeedleOffsetId));
        const std::optional<double> start = apptest::nextPublishedValue(program.pc, kNeedleOffsetId, 30s);
        ASSERT_TRUE(start.has_value()) << program.output();
        pressKey(kNeedleRightKey, kTapMs);
        const std::optional<double> right =
            apptest::waitForPublishedValue(program.pc, kNeedleOffsetId, *start + 0.1, *start + 10, 30s);
        ASSERT_TRUE(right.has_value()) << "the needle does not move right from " << *start << "\n" << program.output();
        pressKey(kNeedleLeftKey, kTapMs);
        EXPECT_TRUE(
            apptest::waitForPublishedValue(program.pc, kNeedleOffsetId, *right - 10, *right - 0.1, 30s).has_value())
            << "the needle does not move left from " << *right << "\n"
            << program.output();
    }

    // The knob's right half turns it right: the stitch length grows.
    void lowerKnob()
    {
        ASSERT_TRUE(apptest::subscribeParameter(program.pc, kStitchLengthId));
        const std::optional<double> start = apptest::nextPublishedValue(program.pc, kStitchLengthId, 30s);
        ASSERT_TRUE(start.has_value()) << program.output();
        clickWindow(kLowerKnobRight);
        EXPECT_TRUE(apptest::waitForPublishedValue(program.pc, kStitchLengthId, *start + 0.01, 10, 30s).has_value())
            << "the stitch length does not grow from " << *start << "\n"
            << program.output();
    }

    // A key that opens a screen: pressed, the screen shows; pressed again, the sewing screen.
    void opensAndCloses(WindowPoint key, const char* name, const char* referencePath)
    {
        pressKey(key, kTapMs);
        EXPECT_TRUE(screenShows(name, referencePath)) << program.output();
        pressKey(key, kTapMs);
        EXPECT_TRUE(screenShows("sewing-again.png", apptest::kSewingScreenReference)) << program.output();
    }
    void tutorial() { opensAndCloses(kTutorialKey, "tutorial.png", kSewingHelpReference); }
    void help() { opensAndCloses(kHelpKey, "help.png", kHelpOverlayReference); }
    void advice() { opensAndCloses(kAdviceKey, "advice.png", kAdviceFabricsReference); }

    // A key that changes the run mode, and the key that brings Sewing back.
    // The key back is pressed once the first change has ended: one pressed during a mode change is
    // refused.
    void changesRunMode(WindowPoint key, const char* runMode, WindowPoint back)
    {
        const std::size_t beforeKey = program.output().size();
        pressKey(key, kTapMs);
        EXPECT_TRUE(entersRunMode(runMode, beforeKey));
        const std::size_t beforeBack = program.output().size();
        pressKey(back, kTapMs);
        EXPECT_TRUE(entersRunMode("Sewing", beforeBack));
    }
    ::testing::AssertionResult entersRunMode(const std::string& runMode, std::size_t from)
    {
        if (kvdtest::waitUntil([&] { return apptest::enteredRunMode(program.output(), runMode, from); }, 60s)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << runMode << " not entered\n" << program.output();
    }
    // The sewing advice open, a key of another run mode: that run mode's screen shows, not the
    // advice over it, and the key back shows the sewing screen.
    void adviceThenRunMode(WindowPoint key, const char* runMode, const char* name, const char* referencePath,
                           apptest::IgnoredArea ignored, WindowPoint back)
    {
        pressKey(kAdviceKey, kTapMs);
        ASSERT_TRUE(screenShows("advice.png", kAdviceFabricsReference));
        const std::size_t beforeKey = program.output().size();
        pressKey(key, kTapMs);
        ASSERT_TRUE(entersRunMode(runMode, beforeKey));
        EXPECT_TRUE(apptest::screenShows(program, root, name, referencePath, 30s, ignored)) << program.output();
        const std::size_t beforeBack = program.output().size();
        pressKey(back, kTapMs);
        ASSERT_TRUE(entersRunMode("Sewing", beforeBack));
        EXPECT_TRUE(screenShows("sewing-again.png", apptest::kSewingScreenReference)) << program.output();
    }
    void adviceThenEmbroidery()
    {
        adviceThenRunMode(kEmbroideryKey, "Embroidery", "embroidery.png", apptest::kEmbroideryScreenReference,
                          apptest::kEmbroideryDeviceButton, kSewingKey);
    }
    void adviceThenSetup() { adviceThenRunMode(kSetupKey, "Setup", "setup.png", kSetupMenuReference, {}, kSetupKey); }
    void adviceThenHome() { adviceThenRunMode(kHomeKey, "Setup", "home.png", kSetupHomeReference, {}, kHomeKey); }
    // The program ended while the advice is open (the end comes in the row's tear-down).
    void adviceOpenAtTheEnd()
    {
        pressKey(kAdviceKey, kTapMs);
        ASSERT_TRUE(screenShows("advice.png", kAdviceFabricsReference));
    }
    void setup() { changesRunMode(kSetupKey, "Setup", kSetupKey); }
    void home() { changesRunMode(kHomeKey, "Setup", kHomeKey); }
    void embroideryAndSewing() { changesRunMode(kEmbroideryKey, "Embroidery", kSewingKey); }

    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program{
        root, {"--trace", "USS=Info", "--trace", "MSSZB2=Info", "--trace", "USC=Info"}, {"SDL_VIDEODRIVER=offscreen"}};
};

TEST_P(FrontPanelKeysEndToEnd, TheKeyDoesWhatItsHelpCardSays)
{
    (this->*GetParam().check)();
}

const KeyRow kKeys[] = {
    {"StartStopHeldSewsAndPressedAgainStops", &FrontPanelKeysEndToEnd::startStopWithFootControl},
    {"StartStopSewsWithoutTheFootControl", &FrontPanelKeysEndToEnd::startStopWithoutFootControl},
    {"StartStopSewsAtTheSpeedOfTheSliderEndSetBeforehand", &FrontPanelKeysEndToEnd::startStopAtTheSliderEnds},
    {"StartStopReleasedBeforeItsHoldTimeStartsNothing", &FrontPanelKeysEndToEnd::startStopReleasedEarly},
    {"KickbackLowersAndRaisesTheNeedle", &FrontPanelKeysEndToEnd::kickback},
    {"ReverseSewsBackwardsWhileHeld", &FrontPanelKeysEndToEnd::reverse},
    {"SegmentChange", &FrontPanelKeysEndToEnd::segmentChange},
    {"PatternBegin", &FrontPanelKeysEndToEnd::patternBegin},
    {"SecuringSwitchesItsLight", &FrontPanelKeysEndToEnd::securing},
    {"NeedlePositionKeysMoveTheNeedle", &FrontPanelKeysEndToEnd::needlePosition},
    {"LowerKnobLengthensTheStitch", &FrontPanelKeysEndToEnd::lowerKnob},
    {"TutorialOpensAndCloses", &FrontPanelKeysEndToEnd::tutorial},
    {"HelpOpensAndCloses", &FrontPanelKeysEndToEnd::help},
    {"SewingAdviceOpensAndCloses", &FrontPanelKeysEndToEnd::advice},
    {"SetupAndBack", &FrontPanelKeysEndToEnd::setup},
    {"HomeAndBack", &FrontPanelKeysEndToEnd::home},
    {"EmbroideryAndSewing", &FrontPanelKeysEndToEnd::embroideryAndSewing},
    {"EmbroideryClosesTheSewingAdvice", &FrontPanelKeysEndToEnd::adviceThenEmbroidery},
    {"SetupClosesTheSewingAdvice", &FrontPanelKeysEndToEnd::adviceThenSetup},
    {"HomeClosesTheSewingAdvice", &FrontPanelKeysEndToEnd::adviceThenHome},
    {"TheProgramEndsInOrderWithTheSewingAdviceOpen", &FrontPanelKeysEndToEnd::adviceOpenAtTheEnd},
};

INSTANTIATE_TEST_SUITE_P(Keys, FrontPanelKeysEndToEnd, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });

} // namespace frontpanele2e

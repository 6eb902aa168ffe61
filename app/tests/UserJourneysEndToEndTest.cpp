// The tasks a user starts from the window, each walked through the real program on a fresh machine
// root (offscreen) by touches of the machine screen and presses of the window's keys, as a user
// does them: a row is a list of steps (a touch, a key, a wait for what the machine or the screen
// then shows) and ends in the state the task leaves the machine in. Every row ends with the
// program ended in order: exit status 0, and no fatal error, failed assertion, pool report, error
// of the stitch processor or exception on the console.
//
// The parts of the task that a user does not do at the window are played by the PC, as the other
// end-to-end tests do it: the emulator's control window that attaches the stitch-regulator foot,
// a design handed to the machine for stitch-out, and the embroidery unit, which answers on the
// message gateway.
#include "app/tests/AppTestSupport.h"
#include "app/tests/ForwardedMessages.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/StitchOutExchange.h"
#include "app/tests/StraightStitchDst.h"
#include "app/tests/TemporaryFolder.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace journeyse2e {

using namespace std::chrono_literals;
using apptest::ScreenPoint;

struct WindowPoint {
    std::int32_t x;
    std::int32_t y;
};

// The middle of each key of the simulation window that the journeys press.
constexpr WindowPoint kStartStopKey{101, 504};
constexpr WindowPoint kHomeKey{308, 348};
constexpr WindowPoint kSetupKey{376, 348};
constexpr WindowPoint kEmbroideryKey{444, 349};
constexpr WindowPoint kSewingKey{511, 349};
constexpr WindowPoint kAdviceKey{579, 349};

// How long the start/stop key is held to start in Sewing (its hold time, 2000 ms, and a margin for
// a loaded host); a tap.
constexpr int kStartHoldMs = 3500;
constexpr int kTapMs = 100;
// The speeds of a shaft that sews: the speed slider rests at its middle (half speed, 502 rpm).
constexpr double kSewingMinRpm = 100.0;
constexpr double kSewingMaxRpm = 1100.0;

// Points of the sewing screen: the "Practical" page's second and third stitches (the catalogue at
// 253,2, its list 2 lower, items 50 x 68 every 56 from 253), the combination key, the personal tab, the personal
// page's buttons of combination mode (the catalogue's 75,71 and 75,137, 74 x 60), the combination
// store page's store button and the combination load list's first row (414 x 45 at 6,9).
constexpr ScreenPoint kZigzag{334, 38};
constexpr ScreenPoint kThreeStepZigzag{390, 38};
constexpr ScreenPoint kCombinationKey{278, 243};
constexpr ScreenPoint kPersonalTab{453, 203};
constexpr ScreenPoint kLoadCombinationButton{365, 103};
constexpr ScreenPoint kSaveCombinationButton{365, 169};
constexpr ScreenPoint kStoreNewCombination{216, 34};
constexpr ScreenPoint kNewestStoredCombination{213, 31};
// The embroidery selection card's first entry (the "Alphabets" folder, then its first alphabet);
// the keyboard's keys that the lettering takes (its key deck at 0,46, keys 46 x 38 every 51 and
// 42), its layout buttons, backspace and OK; the plain message box's OK.
constexpr ScreenPoint kFirstSelectionEntry{55, 113};
constexpr ScreenPoint kKeyH{393, 65};
constexpr ScreenPoint kKeyT{87, 149};
constexpr ScreenPoint kKeyU{138, 149};
constexpr ScreenPoint kKeyAUmlaut{36, 65};
constexpr ScreenPoint kAccentedCapitalsLayout{146, 242};
constexpr ScreenPoint kKeyboardBackspace{444, 23};
constexpr ScreenPoint kKeyboardOk{374, 242};
constexpr ScreenPoint kMessageBoxOk{435, 236};
// The combination screen's stitch preview, a bar whose width follows the combination drawn, up to
// the single stitch's strip: like that strip it has been seen a stitch further on than its
// reference, and the comparisons leave it out.
constexpr apptest::IgnoredArea kCombinationPreviewStrip{62, 42, 78, 229};
// The transparent escape button over the stitch-out's finished page's blinking OK.
constexpr ScreenPoint kFinishedOk{30, 150};

constexpr const char* kAdviceFabricsReference = "app/tests/reference/advice-fabrics.png";
constexpr const char* kSetupMenuReference = "ui/UICTalix0/tests/reference/CUIWinSetup-menu.png";
constexpr const char* kSetupHomeReference = "ui/UICTalix0/tests/reference/CUIWinSetup-home.png";
constexpr const char* kRegulatorScreenReference = "app/tests/reference/zrl-sewing-screen.png";
constexpr const char* kToggledCombination = "SEW_MODE_IS_COMBINATION ---> COutOpToggleSingleCombiMode::onCLChangeValue";

// The machine's messages to the embroidery unit that the gateway forwards to the PC, and the
// port on which the PC hands a design over.
constexpr std::uint8_t kExchangePort = 4;
constexpr std::uint8_t kForwardPort = 5;

// A wait for a mode change: the program's own start bound, as generous as a loaded host needs.
constexpr std::chrono::milliseconds kModeBound = 3 * kvdtest::kWaitBound;
constexpr std::chrono::seconds kModeSeconds = std::chrono::duration_cast<std::chrono::seconds>(kModeBound);

// The mouse button pressed (1) or released (0) over the window's point.
std::string pointer(int action, WindowPoint at)
{
    return apptest::element("CCmdMsg", "<Message TYPE=\"CMsgPDCPointingStateChanged\"><Action>" +
                                           std::to_string(action) + " </Action><Button>1 </Button><PositionX>" +
                                           std::to_string(at.x) + " </PositionX><PositionY>" + std::to_string(at.y) +
                                           " </PositionY></Message>");
}

class UserJourneysEndToEnd;

// A step of a journey: what it does, for the failure's message, and the doing.
struct Step {
    std::string what;
    std::function<::testing::AssertionResult(UserJourneysEndToEnd&)> run;
};

struct JourneyRow {
    const char* name;
    // The trace levels the row's waits read.
    std::vector<std::string> traces;
    std::vector<Step> steps;
};

void PrintTo(const JourneyRow& row, std::ostream* out)
{
    *out << row.name;
}

class UserJourneysEndToEnd : public ::testing::TestWithParam<JourneyRow> {
public:
    ::testing::AssertionResult failure(const std::string& what)
    {
        return ::testing::AssertionFailure() << what << "\n" << program.output();
    }
    ::testing::AssertionResult passed(bool done, const std::string& what)
    {
        return done ? ::testing::AssertionSuccess() : failure(what);
    }

    // The output from where the last key or touch was given on.
    bool saysSinceMark(const std::string& text)
    {
        return kvdtest::waitUntil([&] { return program.output().find(text, mark) != std::string::npos; });
    }

    apptest::TemporaryFolder folder{"kvd-journey"};
    std::string root = folder / "machine";
    std::vector<std::string> arguments()
    {
        std::vector<std::string> all;
        for (const std::string& trace : GetParam().traces) {
            all.insert(all.end(), {"--trace", trace});
        }
        return all;
    }
    apptest::RunningProgram program{root, arguments(), {"SDL_VIDEODRIVER=offscreen"}};
    apptest::ForwardedMessages forwarded{program.pc, kForwardPort};
    std::size_t mark = 0;

protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference, 30s,
                                         apptest::kStitchPreviewStrip))
            << program.output();
    }
    void TearDown() override
    {
        EXPECT_EQ(program.endWithSigterm(), 0) << program.output();
        const std::string output = program.output();
        for (const char* refused : {"/FatalError/", "Assertion failed", "MemoryPoolLow", "MemoryPoolEmpty",
                                    "Memory Pool low", "Internal Error", "SW Failure", "USP/Error", "EXM/Error"}) {
            EXPECT_EQ(output.find(refused), std::string::npos) << refused << "\n" << output;
        }
    }
};

// The steps.

// A touch of the machine screen.
Step touch(ScreenPoint at, const std::string& what)
{
    return {"touch " + what, [at](UserJourneysEndToEnd& j) {
                j.mark = j.program.output().size();
                return j.passed(j.program.scriptSucceeds(apptest::touch(at)), "the touch was not given");
            }};
}

// A key of the window pressed, held for the time and released.
Step key(WindowPoint at, const std::string& what, int holdMs = kTapMs)
{
    return {"press " + what, [at, holdMs](UserJourneysEndToEnd& j) {
                j.mark = j.program.output().size();
                return j.passed(j.program.scriptSucceeds(pointer(1, at) + apptest::pauseMs(holdMs) + pointer(0, at)),
                                "the key was not pressed");
            }};
}

// The run mode entered, and its mode change ended, since the last key.
Step enters(const std::string& runMode)
{
    return {"enter " + runMode, [runMode](UserJourneysEndToEnd& j) {
                return j.passed(
                    kvdtest::waitUntil([&] { return apptest::enteredRunMode(j.program.output(), runMode, j.mark); },
                                       kModeBound),
                    runMode + " not entered");
            }};
}

// The console says the text since the last key or touch.
Step says(const std::string& text)
{
    return {"say " + text, [text](UserJourneysEndToEnd& j) { return j.passed(j.saysSinceMark(text), "not said"); }};
}

// The machine screen shows the reference picture, the area left out.
Step shows(const std::string& reference, apptest::IgnoredArea ignored = apptest::kStitchPreviewStrip)
{
    return {"show " + reference, [reference, ignored](UserJourneysEndToEnd& j) {
                const std::string name = std::filesystem::path(reference).filename().string();
                return apptest::screenShows(j.program, j.root, name, reference, kModeSeconds, ignored);
            }};
}

// The sewing controller's stitch is made of these patterns.
Step sewsPatterns(std::vector<std::string> titles)
{
    return {"patterns " + ::testing::PrintToString(titles), [titles](UserJourneysEndToEnd& j) {
                const bool done =
                    kvdtest::waitUntil([&] { return apptest::lastSnapshotPatterns(j.program.output()) == titles; });
                return j.passed(done, "the patterns are " +
                                          ::testing::PrintToString(apptest::lastSnapshotPatterns(j.program.output())));
            }};
}

// The shaft can be run from the window: the sewing controller holds its upper-shaft control and
// the pedal's sensor is ready; the PC follows the shaft's speed.
Step shaftReady()
{
    return {"shaft ready", [](UserJourneysEndToEnd& j) {
                if (::testing::AssertionResult ready = apptest::waitUntilPedalReady(j.program); !ready) {
                    return ready;
                }
                return j.passed(apptest::subscribeParameter(j.program.pc, apptest::kCurrentSpeedId),
                                "the speed was not subscribed");
            }};
}

// The shaft turns: a stitch's own speed limit (the zigzag's, at its width) and a loaded host keep
// it below the slider's half speed, but far above the creep of a stopping shaft.
Step sews()
{
    return {"sew", [](UserJourneysEndToEnd& j) {
                std::optional<double> last;
                const bool turning = apptest::waitForPublishedValue(j.program.pc, apptest::kCurrentSpeedId,
                                                                    kSewingMinRpm, kSewingMaxRpm, kModeSeconds, &last)
                                         .has_value();
                return j.passed(turning, "the shaft does not turn; its last speed " +
                                             (last ? std::to_string(*last) : std::string("none")));
            }};
}

Step standsNeedleUp()
{
    return {"stand with the needle up", [](UserJourneysEndToEnd& j) {
                if (::testing::AssertionResult still = apptest::waitForStandstill(j.program.pc, kModeSeconds); !still) {
                    return still;
                }
                return apptest::needleStandsUp(j.program.pc);
            }};
}

// The start/stop key held for its hold time sews at the slider's speed; pressed again it stops
// with the needle up.
std::vector<Step> sewAndStop()
{
    return {shaftReady(), key(kStartStopKey, "start/stop held", kStartHoldMs), sews(), key(kStartStopKey, "start/stop"),
            standsNeedleUp()};
}

// The operator moves an item of the emulator's control window.
Step controlItem(const std::string& item, int value)
{
    return {"control " + item, [item, value](UserJourneysEndToEnd& j) {
                j.mark = j.program.output().size();
                return j.passed(
                    j.program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange(item, value)),
                    "not sent");
            }};
}

// The embroidery unit's side: the gateway forwards the machine's messages of the classes to it,
// and it sends its messages through the gateway.
Step unitListens(std::vector<std::string> classes)
{
    return {"the unit listens", [classes](UserJourneysEndToEnd& j) {
                for (const std::string& name : classes) {
                    if (::testing::AssertionResult asked = j.forwarded.forward(name.c_str()); !asked) {
                        return asked;
                    }
                }
                return ::testing::AssertionSuccess();
            }};
}

Step unitSends(const std::string& message)
{
    return {"the unit sends " + message.substr(0, 60),
            [message](UserJourneysEndToEnd& j) { return j.program.sendByGateway(message); }};
}

// The unit receives the machine's next message that holds both texts.
Step unitReceives(const std::string& text, const std::string& also = "")
{
    return {"the unit receives " + text + " " + also, [text, also](UserJourneysEndToEnd& j) {
                return j.passed(j.forwarded.next({text, also}, kModeBound).has_value(), j.forwarded.all());
            }};
}

// The machine moves the hoop on past the stitch: to the next colour's first stitch.
Step unitMovedPast(int stitch)
{
    return {"the hoop moves past stitch " + std::to_string(stitch), [stitch](UserJourneysEndToEnd& j) {
                for (;;) {
                    const std::optional<std::string> move =
                        j.forwarded.next({"\"CMsgEBYMoveHoopToPositionAndSetStitchIndex\""}, kModeBound);
                    std::smatch index;
                    if (!move.has_value() || !std::regex_search(*move, index, std::regex("<StitchIndex>\\s*(\\d+)"))) {
                        return j.failure("no move past the colour\n" + j.forwarded.all());
                    }
                    if (std::stoi(index[1]) > stitch) {
                        return ::testing::AssertionSuccess();
                    }
                }
            }};
}

Step hoopNotParked()
{
    return {"the hoop is not parked", [](UserJourneysEndToEnd& j) {
                return j.passed(j.forwarded.holding("\"CMsgEBYMoveToDefinedPosition\"") == 0, j.forwarded.all());
            }};
}

// The PC hands the design over for stitch-out.
Step designFromPc(const std::string& path, const std::string& bytes)
{
    return {"the PC hands over " + path, [path, bytes](UserJourneysEndToEnd& j) {
                const std::optional<pclink::AdxMessage> stored =
                    apptest::stitchOutDesign(j.program.pc, kExchangePort, path, bytes);
                return j.passed(stored.has_value() && stored->value("Result") == std::optional<std::string>("true"),
                                "the design was not taken");
            }};
}

// A colour stitched out by the unit from its first stitch to its last, reported every ten stitches
// and at the last; the running card then shows the colour's totals.
std::vector<Step> unitStitchesColour(int layer, int first, int last)
{
    std::vector<Step> steps{unitSends("<Message TYPE=\"CMsgEBYStitchingStarted\"></Message>")};
    for (int stitch = first + 9; stitch < last + 10; stitch += 10) {
        steps.push_back(unitSends("<Message TYPE=\"CMsgEBYStitchingStatus\"><StitchIndex>" +
                                  std::to_string(std::min(stitch, last)) + " </StitchIndex><LayerIndex>" +
                                  std::to_string(layer) +
                                  " </LayerIndex><LayerTime>0 </LayerTime><TotalTime>0 </TotalTime></Message>"));
    }
    steps.push_back(
        shows("app/tests/reference/eby-colours-colour" + std::to_string(layer + 1) + "-last-stitch.png", {}));
    steps.push_back(unitSends("<Message TYPE=\"CMsgEBYStitchingStopped\"><StopReason>1 </StopReason></Message>"));
    return steps;
}

std::vector<Step> joined(std::initializer_list<std::vector<Step>> parts)
{
    std::vector<Step> all;
    for (const std::vector<Step>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The rows.

std::vector<Step> selectAndSewAStitch()
{
    return joined({{touch(kZigzag, "the zigzag"), says(apptest::loadedStitch("Zigzag"))},
                   sewAndStop(),
                   {sewsPatterns({"Zigzag"})}});
}

// A combination of the straight stitch, the zigzag and the 3-step zigzag, stored as a new entry of
// the personal program; the stored one loads into a new combination.
std::vector<Step> combinationSavedAndLoaded()
{
    const std::vector<std::string> three{"Straight stitch", "Zigzag", "3-step zigzag"};
    const std::string pictures = "app/tests/reference/journey-combination-";
    // Each touch comes once the screen shows what the one before did, as a user sees it: a touch
    // while the screen still takes in the stitch added before is lost on a loaded host.
    return {touch(kCombinationKey, "the combination key"), says(kToggledCombination), sewsPatterns({"Straight stitch"}),
            shows(pictures + "one.png", kCombinationPreviewStrip), touch(kZigzag, "the zigzag"),
            sewsPatterns({"Straight stitch", "Zigzag"}), shows(pictures + "two.png", kCombinationPreviewStrip),
            touch(kThreeStepZigzag, "the 3-step zigzag"), sewsPatterns(three),
            shows(pictures + "three.png", kCombinationPreviewStrip), touch(kPersonalTab, "the personal tab"),
            shows(pictures + "personal.png", kCombinationPreviewStrip), touch(kSaveCombinationButton, "save"),
            shows(pictures + "store.png", {}), touch(kStoreNewCombination, "store as new"),
            shows(pictures + "stored.png", kCombinationPreviewStrip),
            // Out of combination mode and in again: the combination is the single stitch.
            touch(kCombinationKey, "the combination key"), says(kToggledCombination), sewsPatterns({"Straight stitch"}),
            shows(pictures + "left.png"), touch(kCombinationKey, "the combination key"), says(kToggledCombination),
            sewsPatterns({"Straight stitch"}), shows(pictures + "again.png", kCombinationPreviewStrip),
            // The stored one heads the list, above the two a fresh machine holds.
            touch(kPersonalTab, "the personal tab"), shows(pictures + "personal-again.png", kCombinationPreviewStrip),
            touch(kLoadCombinationButton, "load"), shows(pictures + "load.png", {}),
            touch(kNewestStoredCombination, "the stored combination"), sewsPatterns(three)};
}

// A combination of the straight stitch, the zigzag and the 3-step zigzag sewn and stopped.
std::vector<Step> combinationOfThreeSewn()
{
    return joined(
        {{touch(kCombinationKey, "the combination key"), says(kToggledCombination), sewsPatterns({"Straight stitch"}),
          touch(kZigzag, "the zigzag"), sewsPatterns({"Straight stitch", "Zigzag"}),
          touch(kThreeStepZigzag, "the 3-step zigzag"), sewsPatterns({"Straight stitch", "Zigzag", "3-step zigzag"})},
         sewAndStop()});
}

std::vector<Step> adviceThenEachRunModeKey()
{
    return {key(kAdviceKey, "advice"),
            shows(kAdviceFabricsReference),
            key(kEmbroideryKey, "embroidery"),
            enters("Embroidery"),
            shows(apptest::kEmbroideryScreenReference, apptest::kEmbroideryDeviceButton),
            key(kSewingKey, "sewing"),
            enters("Sewing"),
            shows(apptest::kSewingScreenReference),
            key(kAdviceKey, "advice"),
            shows(kAdviceFabricsReference),
            key(kSetupKey, "setup"),
            enters("Setup"),
            shows(kSetupMenuReference, {}),
            key(kSetupKey, "setup"),
            enters("Sewing"),
            shows(apptest::kSewingScreenReference),
            key(kAdviceKey, "advice"),
            shows(kAdviceFabricsReference),
            key(kHomeKey, "home"),
            enters("Setup"),
            shows(kSetupHomeReference, {}),
            key(kHomeKey, "home"),
            enters("Sewing"),
            shows(apptest::kSewingScreenReference)};
}

// A design of 10, 15 and 20 stitches: the machine hands the unit 48 stitches (the start point and
// a stop before each next colour), whose colours end at 10, 26 and 47.
std::vector<Step> designOfThreeColours()
{
    return joined({{unitListens({"CMsgEBYDetectHoop", "CMsgEBYStitchData", "CMsgEBYMoveHoopToPositionAndSetStitchIndex",
                                 "CMsgEBYRunningIsAllowed", "CMsgEBYMoveToDefinedPosition"}),
                    key(kEmbroideryKey, "embroidery"), enters("Embroidery"), says("UIC->doStart()"),
                    designFromPc("EBY_PC_CARD/colours.dst", apptest::colouredStraightStitchDst({10, 15, 20})),
                    key(kStartStopKey, "start/stop"), unitReceives("\"CMsgEBYDetectHoop\""),
                    unitSends("<Message TYPE=\"CMsgEBYHoopStatus\"><HoopType>105 </HoopType><MovingStatus>1 "
                              "</MovingStatus><PosInHoopX>0 </PosInHoopX><PosInHoopY>0 </PosInHoopY><XSensorIsOk>1 "
                              "</XSensorIsOk><YSensorIsOk>1 </YSensorIsOk></Message>"),
                    unitReceives("\"CMsgEBYStitchData\"", "<StitchCount>48"),
                    unitReceives("\"CMsgEBYRunningIsAllowed\"", "<IsAllowed>1")},
                   unitStitchesColour(0, 0, 10),
                   {unitMovedPast(10), shows("app/tests/reference/eby-colours-colour1-finished.png", {}),
                    hoopNotParked(), key(kStartStopKey, "start/stop")},
                   unitStitchesColour(1, 11, 26),
                   {unitMovedPast(26), shows("app/tests/reference/eby-colours-colour2-finished.png", {}),
                    hoopNotParked(), key(kStartStopKey, "start/stop")},
                   unitStitchesColour(2, 27, 47),
                   {unitReceives("\"CMsgEBYMoveToDefinedPosition\"", "<PositionId>4 "),
                    shows("app/tests/reference/eby-colours-design-finished.png", {}),
                    touch(kFinishedOk, "the finished page's OK"),
                    shows("app/tests/reference/eby-colours-stitch-out-again.png", {}), key(kSewingKey, "sewing"),
                    enters("Sewing"), shows(apptest::kSewingScreenReference)}});
}

// "HUTÄ" typed in the factory alphabet, which has no "Ä": the refusal names it, the keyboard comes
// again with the text as typed; without the "Ä" the lettering "HUT" stands in the hoop.
std::vector<Step> letteringWithALetterTheAlphabetHasAndOneItLacks()
{
    return {key(kEmbroideryKey, "embroidery"),
            enters("Embroidery"),
            says("UIC->doStart()"),
            shows(apptest::kEmbroideryScreenReference, apptest::kEmbroideryDeviceButton),
            touch(kFirstSelectionEntry, "the alphabets"),
            shows("app/tests/reference/journey-alphabets.png", apptest::kEmbroideryDeviceButton),
            touch(kFirstSelectionEntry, "the first alphabet"),
            shows("app/tests/reference/journey-lettering-keyboard.png", {}),
            touch(kKeyH, "H"),
            touch(kKeyU, "U"),
            touch(kKeyT, "T"),
            touch(kAccentedCapitalsLayout, "the accented capitals"),
            touch(kKeyAUmlaut, "\xC3\x84"),
            shows("app/tests/reference/journey-lettering-typed.png", {}),
            touch(kKeyboardOk, "OK"),
            shows("app/tests/reference/journey-lettering-refused.png", {}),
            touch(kMessageBoxOk, "OK"),
            shows("app/tests/reference/journey-lettering-asked-again.png", {}),
            touch(kKeyboardBackspace, "backspace"),
            touch(kKeyboardOk, "OK"),
            shows("app/tests/reference/journey-lettering-in-the-hoop.png", {})};
}

std::vector<Step> regulatorModeClosedThere()
{
    return {controlItem("ZrlFootConnected", 1), says("Switching to mode 'StitchRegulator::StitchRegulatorZRLSewing'"),
            says("applicationIsStarted"), shows(kRegulatorScreenReference, {})};
}

std::vector<JourneyRow> journeys()
{
    return {
        {"SelectAndSewAStitch", {"SWC=Info", "USC=Info", "MSSZB2=Info"}, selectAndSewAStitch()},
        {"BuildACombinationOfThreeSaveAndLoadIt", {"SWC=Info"}, combinationSavedAndLoaded()},
        {"ACombinationOfThreeSewnAndStopped", {"SWC=Info", "USC=Info", "MSSZB2=Info"}, combinationOfThreeSewn()},
        {"TheAdviceThenEachRunModeKey", {}, adviceThenEachRunModeKey()},
        {"ADesignOfThreeColoursToItsEndAndBack", {"UICEby=Info"}, designOfThreeColours()},
        {"LetteringWithALetterTheAlphabetHasAndOneItLacks",
         {"UICEby=Info"},
         letteringWithALetterTheAlphabetHasAndOneItLacks()},
        {"TheRegulatorModeEnteredAndTheProgramClosedThere", {"ASLJQV=Info", "MAC=Info"}, regulatorModeClosedThere()},
    };
}

TEST_P(UserJourneysEndToEnd, EndsInTheStateOfItsTask)
{
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.run(*this)) << step.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Journeys, UserJourneysEndToEnd, ::testing::ValuesIn(journeys()),
                         [](const ::testing::TestParamInfo<JourneyRow>& info) { return std::string(info.param.name); });

} // namespace journeyse2e

// The sewing screen of the real program on a fresh machine root, offscreen: in Sewing the screen
// shows the stitch preview of the first "Practical" stitch, which the sewing UI selected on
// entering Sewing; a script's pattern number 2 selects the zigzag through the sewing UI, the
// preview shows it and the pedal sews it (the gateway forwards needle set-points on both sides
// of the centre); a click on the preview leaves the program in Sewing with the screen as it was.
// The copies of the straight stitch's and the zigzag's screens equal their reference pictures
// beside the test; after sewing, the preview marks where the needle stopped, which depends on how
// far the pedal sewed, so the click is compared with the screen as it stood before. A touch on a
// stitch of the catalogue selects it.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using apptest::element;
using apptest::RunningProgram;

// The message gateway's port that forwards the machine's messages of registered classes.
constexpr std::uint8_t kSewingScreenForwardPort = 5;
// The sewing screen with the zigzag in its preview; the straight stitch's is the screen as the
// program first shows it (apptest::kSewingScreenReference).
constexpr const char* kZigzagScreenReference = "app/tests/reference/sewing-screen-zigzag.png";

// Copies of the screen into work/<fileName>, taken until the copy equals `expected` or, without
// one, until two copies in a row are equal (the screen follows the messages that reach the UI
// thread), or the bound passes; the last copy.
gktest::Picture sewingScreenCopy(RunningProgram& program, const std::string& root, const std::string& fileName,
                                 const gktest::Picture* expected = nullptr)
{
    const std::string path = root + "/work/" + fileName;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    gktest::Picture previous;
    for (;;) {
        gktest::Picture picture;
        std::string error;
        if (!program.scriptSucceeds(apptest::copyScreenTo(fileName)) || !gktest::readPng(path, picture, &error)) {
            ADD_FAILURE() << "the screen was not copied: " << error << "\n" << program.output();
            return picture;
        }
        const bool done = expected != nullptr ? picture.pixels == expected->pixels
                                              : !previous.pixels.empty() && picture.pixels == previous.pixels;
        if (done || std::chrono::steady_clock::now() >= deadline) {
            return picture;
        }
        previous = std::move(picture);
        std::this_thread::sleep_for(500ms);
    }
}

// The needle set-point (mm) of a forwarded message; none for another message.
std::optional<double> needleSetPoint(const std::string& text)
{
    if (text.find("\"CMsgNPXMoveToPositionMm\"") == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t at = text.find("<Mm>");
    return at == std::string::npos ? std::nullopt : std::optional<double>(std::stod(text.substr(at + 4, 32)));
}

TEST(SewingScreenEndToEnd, TheScreenShowsTheSelectedStitchAndThePedalSewsTheOneChosenByNumber)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {"--trace", "SWC=Info", "--trace", "USC=Info", "--trace", "MSSZB2=Info"},
                           {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());

    // The first stitch of "Practical", selected by the sewing UI on entering Sewing.
    ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Straight stitch"), 60s)) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference));

    // The zigzag by its number, from a script.
    ASSERT_TRUE(program.pc.sendText(
        kSewingScreenForwardPort,
        "<Register> 1 </Register>\r\n<MessageName> \"CMsgNPXMoveToPositionMm\" </MessageName>\r\n"));
    ASSERT_TRUE(
        program.scriptSucceeds(element("CCmdMsg", "<Message TYPE=\"CMsgSWCSelectPattern\"><Nr>2 </Nr></Message>")))
        << program.output();
    ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Zigzag"))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "zigzag.png", kZigzagScreenReference));
    gktest::Picture straight;
    gktest::Picture zigzag;
    ASSERT_TRUE(gktest::readPng(root + "/work/sewing.png", straight));
    ASSERT_TRUE(gktest::readPng(root + "/work/zigzag.png", zigzag));
    EXPECT_NE(straight.pixels, zigzag.pixels) << "the previews of the straight stitch and of the zigzag differ";

    // The pedal sews it: the needle swings to both sides of the centre.
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
    ASSERT_TRUE(apptest::activateSafetyCircuit(program));
    ASSERT_TRUE(apptest::waitUntilPedalReady(program));
    while (program.pc.receiveText(kSewingScreenForwardPort, 500ms)) {
    }
    ASSERT_TRUE(program.scriptSucceeds(apptest::pedal(0, 0) + apptest::pedal(1, 50))) << program.output();
    std::vector<double> needle;
    const auto sewing = std::chrono::steady_clock::now();
    while (needle.size() < 6 && std::chrono::steady_clock::now() - sewing < 60s) {
        if (std::optional<std::string> text = program.pc.receiveText(kSewingScreenForwardPort, 1s)) {
            if (std::optional<double> setPoint = needleSetPoint(*text)) {
                needle.push_back(*setPoint);
            }
        }
    }
    ASSERT_TRUE(program.scriptSucceeds(apptest::pedal(0, 0))) << program.output();
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();
    ASSERT_GE(needle.size(), 6u) << program.output();
    bool left = false;
    bool right = false;
    for (double setPoint : needle) {
        left = left || setPoint < -1.0;
        right = right || setPoint > 1.0;
    }
    EXPECT_TRUE(left && right) << "needle set-points of the zigzag on both sides of the centre";

    // A click on the preview ends nothing and leaves the screen.
    const gktest::Picture sewn = sewingScreenCopy(program, root, "sewn.png");
    ASSERT_FALSE(sewn.pixels.empty());
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(240, 128))) << program.output();
    program.expectStillInSewing();
    EXPECT_TRUE(sewingScreenCopy(program, root, "clicked.png", &sewn).pixels == sewn.pixels)
        << "the screen after the click differs from " << root << "/work/sewn.png";
    program.expectOrderlyEnd();
}

// A touch on the second stitch of the "Practical" page of the stitch catalogue selects the zigzag:
// the sewing controller loads it.
TEST(SewingScreenEndToEnd, ATouchOnAStitchOfThePracticalPageSelectsIt)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {"--trace", "SWC=Info", "--trace", "USC=Info"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Straight stitch"), 60s)) << program.output();
    // The catalogue shows its page before the touch.
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference));
    // The catalogue lies at 253,2 and its stitch list 2 pixels lower; the second item is 50 x 68
    // at 56,0 of the list.
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(334, 38))) << program.output();
    EXPECT_TRUE(program.waitForOutput(apptest::loadedStitch("Zigzag"), 30s)) << program.output();
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

// Combination mode by touches alone: the combination key starts a combination with the stitch
// selected, and two more stitches of the "Practical" page are each added behind it; the combination
// key again leaves the mode, and the screen shows the single stitch as before, with its width and
// length fields.
TEST(SewingScreenEndToEnd, TouchesBuildACombinationOfThreeStitchesAndLeavingItBringsTheSingleStitchBack)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {"--trace", "SWC=Info"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Straight stitch"), 60s)) << program.output();
    ASSERT_TRUE(apptest::screenShows(program, root, "sewing.png", apptest::kSewingScreenReference));

    // The combination key (left of the catalogue's arrows) and the first three items of the list.
    constexpr std::int32_t kCombinationKeyX = 278;
    constexpr std::int32_t kCombinationKeyY = 243;
    const auto toggles = [&](std::size_t count) {
        return kvdtest::waitUntil(
            [&] {
                return apptest::occurrences(program.output(), "SEW_MODE_IS_COMBINATION ---> "
                                                              "COutOpToggleSingleCombiMode::onCLChangeValue") == count;
            },
            30s);
    };
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(kCombinationKeyX, kCombinationKeyY))) << program.output();
    ASSERT_TRUE(toggles(1)) << program.output();

    struct Touch {
        std::int32_t x;
        const char* added;
    };
    std::vector<std::string> expected{"Straight stitch"};
    EXPECT_TRUE(kvdtest::waitUntil([&] { return apptest::lastSnapshotPatterns(program.output()) == expected; }, 30s))
        << program.output();
    const Touch touches[] = {{334, "Zigzag"}, {390, "3-step zigzag"}};
    for (const Touch& touch : touches) {
        SCOPED_TRACE(touch.added);
        expected.emplace_back(touch.added);
        ASSERT_TRUE(program.scriptSucceeds(apptest::click(touch.x, 38))) << program.output();
        EXPECT_TRUE(
            kvdtest::waitUntil([&] { return apptest::lastSnapshotPatterns(program.output()) == expected; }, 30s))
            << ::testing::PrintToString(apptest::lastSnapshotPatterns(program.output())) << "\n"
            << program.output();
    }

    ASSERT_TRUE(program.scriptSucceeds(apptest::click(kCombinationKeyX, kCombinationKeyY))) << program.output();
    ASSERT_TRUE(toggles(2)) << program.output();
    EXPECT_TRUE(kvdtest::waitUntil(
        [&] { return apptest::lastSnapshotPatterns(program.output()) == std::vector<std::string>{"Straight stitch"}; },
        30s))
        << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "single-again.png", apptest::kSewingScreenReference));
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace

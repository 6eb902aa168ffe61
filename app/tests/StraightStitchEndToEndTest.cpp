// The straight stitch sewn by the pedal in the real program: the machine starts with it, and each
// turn of the shaft sews one stitch of its length.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// One turn's stitch as the sewing controller traced it (SWC=Info): the feed of its relative
// coordinates, and whether the command was a move that feeds without a stitch.
struct TracedFeed {
    double feedY;
    bool move;
};

// The stitches of the turns that the output traces from the offset on: each turn enters the
// relative coordinates and traces them. (The commands that place the needle at the seam's start,
// before the first turn, trace their coordinates without a turn.)
std::vector<TracedFeed> tracedFeeds(const std::string& output, std::size_t from)
{
    std::vector<TracedFeed> feeds;
    const std::string turn = "relativeCoordsActiveEnter()";
    for (std::size_t at = output.find(turn, from); at != std::string::npos; at = output.find(turn, at + 1)) {
        const std::size_t coords = output.find("processRelCoords()", at);
        const std::size_t values = output.find("> coords ", coords);
        const std::size_t next = output.find(turn, at + 1);
        if (coords == std::string::npos || values == std::string::npos ||
            (next != std::string::npos && values > next)) {
            break; // the turn under way
        }
        const std::string line = output.substr(values, output.find('\n', values) - values);
        const std::size_t feed = line.find("FFY ");
        const std::size_t across = line.find("FFX ");
        if (feed == std::string::npos || across == std::string::npos) {
            break;
        }
        feeds.push_back({std::stod(line.substr(feed + 4, 16)), line.find(" ON ", across) != std::string::npos});
    }
    return feeds;
}

std::string listedFeeds(const std::vector<TracedFeed>& feeds)
{
    std::string text;
    for (const TracedFeed& feed : feeds) {
        text += std::to_string(feed.feedY) + (feed.move ? " (move) " : " ");
    }
    return text;
}

// The feed set-points among the messages that the gateway forwards, until none comes within the wait.
void takeFeedSetPoints(apptest::RunningProgram& program, std::vector<double>& setPoints, std::chrono::milliseconds wait)
{
    while (std::optional<std::string> text = program.pc.receiveText(5, wait)) {
        const std::size_t at = text->find("<FeedMm>");
        if (at != std::string::npos) {
            setPoints.push_back(std::stod(text->substr(at + 8, 32)));
        }
    }
}

// The machine starts with the straight stitch. The pedal runs the shaft, and each turn sews one
// stitch of the straight stitch's 2.5 mm: the sewing controller hands the feed that much a stitch,
// no stitch is a move, and the turns that the stitch counter counts are the stitches. Driven over
// the PC link as the sewing test does: its script speaks for the pedal's sensor and the safety
// circuit, and the message gateway (port 5) forwards the feed's set-points.
TEST(StraightStitchEndToEnd, EachTurnOfThePedalFeedsTheStitchLength)
{
    using namespace std::chrono_literals;
    constexpr std::int32_t kStitchesSewnId = 475; // KVD_STITCHES_TOTAL_SEWING
    constexpr double kStraightStitchLength = 2.5;
    apptest::TemporaryFolder folder;
    apptest::RunningProgram program{folder / "machine",
                                    {"--trace", "SWC=Info", "--trace", "USC=Info", "--trace", "MSSZB2=Info"}};
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(" >>>>>>>>>> sewingWorkingEnter ")) << program.output();
    ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Straight stitch"))) << program.output();
    ASSERT_TRUE(program.pc.sendText(
        5, "<Register> 1 </Register>\r\n<MessageName> \"CMsgFFYSetWorkFeedMm\" </MessageName>\r\n"));
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
    ASSERT_TRUE(apptest::activateSafetyCircuit(program));
    // The sewing controller holds its control, and the pedal's sensor has reported its rest.
    ASSERT_TRUE(apptest::waitUntilPedalReady(program));

    std::vector<double> setPoints;
    takeFeedSetPoints(program, setPoints, 500ms);
    const std::size_t pressed = program.output().size();
    ASSERT_NE(program.runScript(apptest::pedal(0, 0) + apptest::pedal(1, 50)).find("onCmdExecuterSuccessful"),
              std::string::npos)
        << program.output();
    ASSERT_TRUE(apptest::waitForPublishedValue(program.pc, apptest::kCurrentSpeedId, 100, 1100, 20s).has_value())
        << program.output();
    const auto sewing = std::chrono::steady_clock::now();
    while (tracedFeeds(program.output(), pressed).size() < 10 && std::chrono::steady_clock::now() - sewing < 60s) {
        takeFeedSetPoints(program, setPoints, 1s);
    }
    ASSERT_NE(program.runScript(apptest::pedal(0, 0)).find("onCmdExecuterSuccessful"), std::string::npos)
        << program.output();
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kStitchesSewnId));
    const std::optional<double> counted = apptest::waitForPublishedValue(program.pc, kStitchesSewnId, 1, 1e9, 20s);
    ASSERT_TRUE(counted.has_value()) << program.output();
    takeFeedSetPoints(program, setPoints, 1s);

    const std::vector<TracedFeed> feeds = tracedFeeds(program.output(), pressed);
    ASSERT_GE(feeds.size(), 10u) << program.output();
    for (const TracedFeed& feed : feeds) {
        EXPECT_NEAR(feed.feedY, kStraightStitchLength, 0.001) << listedFeeds(feeds);
        EXPECT_FALSE(feed.move) << listedFeeds(feeds);
    }
    // One stitch a counted turn (the counter may miss the turn under way at either end).
    EXPECT_NEAR(static_cast<double>(feeds.size()), *counted, 2.0) << listedFeeds(feeds);
    // The feed axis is set to the stitch length (it is sent a set-point only when the feed changes).
    ASSERT_FALSE(setPoints.empty()) << program.output();
    for (double setPoint : setPoints) {
        EXPECT_NEAR(setPoint, kStraightStitchLength, 0.001);
    }
    program.expectOrderlyEnd();
}

} // namespace

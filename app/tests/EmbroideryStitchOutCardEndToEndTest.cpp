// The stitch-out card of the real program: a design from a PC is stitched out with the test playing
// the embroidery module on the message gateway (ports 5 and 6, as in the stitch-out test); the
// module reports a stop by the user in the middle of the design, the controller shows the stitch-out
// card (its copy equals the reference picture beside the tests), and a touch on its start button
// starts the stitch-out again: the controller shows its start prompt, which switches the start key's
// lamps (lamp 3 off, lamp 4 on) for the start/stop key.
#include "app/tests/AppTestSupport.h"
#include "app/tests/ForwardedMessages.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/StitchOutExchange.h"
#include "app/tests/TemporaryFolder.h"
#include "host_link/testsupport/PcDataExchange.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using pclink::AdxMessage;

constexpr const char* kStitchOutCardReference = "app/tests/reference/embroidery-stitchout-card.png";
constexpr std::uint8_t kCardExchangePort = 4;
constexpr std::uint8_t kCardForwardPort = 5;
constexpr int kCardStitches = 30;

class EmbroideryStitchOutCardEndToEnd : public ::testing::Test {
protected:
    void module(const std::string& message) { ASSERT_TRUE(program.sendByGateway(message)) << program.output(); }

    apptest::TemporaryFolder folder;
    std::string root = folder / "machine";
    apptest::RunningProgram program{root, {"--trace", "UICEby=Info"}, {"SDL_VIDEODRIVER=offscreen"}};
    apptest::ForwardedMessages forwarded{program.pc, kCardForwardPort};
};

TEST_F(EmbroideryStitchOutCardEndToEnd, AStopByTheUserShowsTheStitchOutCardWhoseStartButtonStartsAgain)
{
    std::vector<std::uint8_t> portsAtHello;
    ASSERT_TRUE(program.startWithPcFirst(portsAtHello));
    ASSERT_TRUE(program.answerInitialSetup());
    for (const char* name :
         {"CMsgEBYDetectHoop", "CMsgEBYStitchData", "CMsgEBYRunningIsAllowed", "CMsgKICActivateLED"}) {
        ASSERT_TRUE(forwarded.forward(name));
    }
    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Embroidery"))) << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Embroidery", 60s)) << program.output();
    ASSERT_TRUE(program.waitForOutputAfter("******** Entering Embroidery", "UIC->doStart()", 60s)) << program.output();
    const std::optional<AdxMessage> stored = apptest::stitchOutDesign(
        program.pc, kCardExchangePort, "EBY_PC_CARD/card.dst", apptest::straightStitchDst(kCardStitches));
    ASSERT_TRUE(stored.has_value()) << program.output();
    EXPECT_EQ(stored->value("Result"), std::optional<std::string>("true")) << program.output();

    // The start/stop key, the hoop, the stitch data and the permission to run.
    ASSERT_TRUE(apptest::startStitchOutAsModule(program, forwarded)) << program.output();

    // The module starts, reaches stitch 10 and is stopped by the user: the stitch-out card.
    module("<Message TYPE=\"CMsgEBYStitchingStarted\"></Message>");
    module("<Message TYPE=\"CMsgEBYStitchingStatus\"><StitchIndex>10 </StitchIndex><LayerIndex>0 </LayerIndex>"
           "<LayerTime>0 </LayerTime><TotalTime>0 </TotalTime></Message>");
    module("<Message TYPE=\"CMsgEBYStitchingStopped\"><StopReason>3 </StopReason></Message>");
    EXPECT_TRUE(apptest::screenShows(program, root, "stitchout.png", kStitchOutCardReference)) << program.output();

    // The start button (over the stitch-out tab at the lower right) leads to the start prompt and
    // its lamps.
    forwarded.clear();
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(452, 235))) << program.output();
    EXPECT_TRUE(forwarded.next({"\"CMsgKICActivateLED\"", "<LEDID>3 </LEDID>\r\n  <Activate>0 "}))
        << forwarded.all() << program.output();
    EXPECT_TRUE(forwarded.next({"\"CMsgKICActivateLED\"", "<LEDID>4 </LEDID>\r\n  <Activate>1 "}))
        << forwarded.all() << program.output();
    program.expectOrderlyEnd();
}

} // namespace

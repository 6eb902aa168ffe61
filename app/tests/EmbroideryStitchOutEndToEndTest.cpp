// A design from a PC is stitched out by the real program: a script changes the run mode to
// Embroidery, the PC stores a DST file for stitch-out on the data exchange (port 4), which the
// embroidery controller reads to its end, and the start/stop key (virtual function 32) starts the
// stitch-out. The test plays the embroidery module on the message gateway (ports 5 and 6): it
// answers the hoop detection, receives the stitch data and the permission to run, reports the
// start, the progress and the stop at the end of its layer, and the controller moves the hoop to its
// park position (CMsgEBYMoveToDefinedPosition 4) at the design's end.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ForwardedMessages.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/StitchOutExchange.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using pclink::AdxMessage;

constexpr std::uint8_t kStitchOutExchangePort = 4;
constexpr std::uint8_t kStitchOutForwardPort = 5;
// The stitches of the design: one colour, each stitch 3 units to the right.
constexpr int kStitchOutStitches = 30;

class EmbroideryStitchOutEndToEnd : public ::testing::Test {
protected:
    apptest::TemporaryFolder folder;
    apptest::RunningProgram program{folder / "machine", {"--trace", "UICEby=Info", "--trace", "ADX=Info"}};
    apptest::ForwardedMessages forwarded{program.pc, kStitchOutForwardPort};
};

TEST_F(EmbroideryStitchOutEndToEnd, ADesignFromThePcIsStitchedOutToItsEnd)
{
    std::vector<std::uint8_t> portsAtHello;
    ASSERT_TRUE(program.startWithPcFirst(portsAtHello));
    ASSERT_TRUE(program.answerInitialSetup());
    for (const char* name :
         {"CMsgEBYDetectHoop", "CMsgEBYStitchData", "CMsgEBYRunningIsAllowed", "CMsgEBYMoveToDefinedPosition"}) {
        ASSERT_TRUE(forwarded.forward(name));
    }
    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Embroidery"))) << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Embroidery", 60s)) << program.output();
    // The user interface's embroidery control takes the design once the interface has started in
    // the run mode, the last step of its entry.
    ASSERT_TRUE(program.waitForOutputAfter("******** Entering Embroidery", "UIC->doStart()", 60s)) << program.output();

    // The PC hands the design over for stitch-out; the controller reads it to its end.
    const std::optional<AdxMessage> stored =
        apptest::stitchOutDesign(program.pc, kStitchOutExchangePort, "EBY_PC_CARD/stitchout.dst",
                                 apptest::straightStitchDst(kStitchOutStitches));
    ASSERT_TRUE(stored.has_value()) << program.output();
    EXPECT_EQ(stored->name, "Status");
    EXPECT_EQ(stored->value("Result"), std::optional<std::string>("true")) << program.output();

    // The start/stop key; the module answers the hoop detection and gets the stitch data and the
    // permission to run.
    ASSERT_TRUE(apptest::startStitchOutAsModule(program, forwarded)) << program.output();

    // The module runs the design to its last stitch (index 30: the start point, then the 30
    // stitches) and stops at the end of its layer, the last one: the design's end.
    const std::optional<std::string> parked =
        apptest::stitchLayerAsModule(program, forwarded, {10, 20, kStitchOutStitches});
    ASSERT_TRUE(parked.has_value()) << forwarded.all() << program.output();
    EXPECT_NE(parked->find("<PositionId>4 "), std::string::npos) << *parked;
    program.expectOrderlyEnd();
}

} // namespace

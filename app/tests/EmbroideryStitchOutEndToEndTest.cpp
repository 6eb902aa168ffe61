// A design from a PC is stitched out by the real program: a script changes the run mode to
// Embroidery, the PC stores a DST file for stitch-out on the data exchange (port 4), which the
// embroidery controller reads to its end, and the start/stop key (virtual function 32) starts the
// stitch-out. The test plays the embroidery module on the message gateway (ports 5 and 6): it
// answers the hoop detection, receives the stitch data and the permission to run, reports the
// start, the progress and the stop at the end of its layer, and the controller moves the hoop to its
// park position (CMsgEBYMoveToDefinedPosition 4) at the design's end.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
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

// A DST file: a header of spaces, then the records, the last one the end.
std::string stitchOutDst()
{
    std::string bytes(512, ' ');
    for (int i = 0; i < kStitchOutStitches; ++i) {
        // x + 3: the second byte's bit 0; bits 1 and 0 of the third byte are always set.
        bytes += std::string{'\x00', '\x01', '\x03'};
    }
    bytes += std::string{'\x00', '\x00', '\xF3'};
    return bytes;
}

class EmbroideryStitchOutEndToEnd : public ::testing::Test {
protected:
    // The machine's messages forwarded on port 5 until one of the class arrives (that one
    // included); empty when none comes within the bound.
    std::optional<std::string> forwardedUntil(const std::string& type, std::chrono::seconds bound = 60s)
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            std::optional<std::string> text = program.pc.receiveText(kStitchOutForwardPort, 1s);
            if (!text.has_value()) {
                continue;
            }
            forwarded.push_back(*text);
            if (text->find("\"" + type + "\"") != std::string::npos) {
                return text;
            }
        }
        return std::nullopt;
    }
    void module(const std::string& message) { ASSERT_TRUE(program.sendByGateway(message)) << program.output(); }

    apptest::TemporaryFolder folder;
    apptest::RunningProgram program{folder / "machine", {"--trace", "UICEby=Info", "--trace", "ADX=Info"}};
    std::vector<std::string> forwarded;
};

TEST_F(EmbroideryStitchOutEndToEnd, ADesignFromThePcIsStitchedOutToItsEnd)
{
    std::vector<std::uint8_t> portsAtHello;
    ASSERT_TRUE(program.startWithPcFirst(portsAtHello));
    ASSERT_TRUE(program.answerInitialSetup());
    for (const char* name : {"CMsgEBYDetectHoop", "CMsgEBYStitchData", "CMsgEBYRunningIsAllowed",
                             "CMsgEBYMoveToDefinedPosition"}) {
        ASSERT_TRUE(program.pc.sendText(kStitchOutForwardPort, std::string("<Register> 1 </Register>\r\n<MessageName> \"") +
                                                                   name + "\" </MessageName>\r\n"));
    }
    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Embroidery"))) << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Embroidery", 60s)) << program.output();
    // The user interface's embroidery control takes the design once the interface has started in
    // the run mode, the last step of its entry.
    ASSERT_TRUE(program.waitForOutputAfter("******** Entering Embroidery", "UIC->doStart()", 60s))
        << program.output();

    // The PC hands the design over for stitch-out; the controller reads it to its end.
    const std::optional<AdxMessage> stored =
        apptest::stitchOutDesign(program.pc, kStitchOutExchangePort, "EBY_PC_CARD/stitchout.dst", stitchOutDst());
    ASSERT_TRUE(stored.has_value()) << program.output();
    EXPECT_EQ(stored->name, "Status");
    EXPECT_EQ(stored->value("Result"), std::optional<std::string>("true")) << program.output();

    // The start/stop key: the controller asks the module for the hoop.
    module("<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>1 </KeyCode><KeyPressed>1 </KeyPressed></Message>");
    module("<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>1 </KeyCode><KeyPressed>0 </KeyPressed></Message>");
    ASSERT_TRUE(forwardedUntil("CMsgEBYDetectHoop").has_value()) << program.output();
    module("<Message TYPE=\"CMsgEBYHoopStatus\"><HoopType>105 </HoopType><MovingStatus>1 </MovingStatus>"
           "<PosInHoopX>0 </PosInHoopX><PosInHoopY>0 </PosInHoopY><XSensorIsOk>1 </XSensorIsOk>"
           "<YSensorIsOk>1 </YSensorIsOk></Message>");
    // The stitch data, then the permission to run.
    const std::optional<std::string> data = forwardedUntil("CMsgEBYStitchData");
    ASSERT_TRUE(data.has_value()) << program.output();
    std::optional<std::string> allowed;
    while ((allowed = forwardedUntil("CMsgEBYRunningIsAllowed")).has_value() &&
           allowed->find("<IsAllowed>1") == std::string::npos) {
    }
    ASSERT_TRUE(allowed.has_value()) << program.output();

    // The module runs the design to its last stitch (index 30: the start point, then the 30
    // stitches) and stops at the end of its layer, the last one: the design's end.
    module("<Message TYPE=\"CMsgEBYStitchingStarted\"></Message>");
    for (int stitch : {10, 20, kStitchOutStitches}) {
        module("<Message TYPE=\"CMsgEBYStitchingStatus\"><StitchIndex>" + std::to_string(stitch) +
               " </StitchIndex><LayerIndex>0 </LayerIndex><LayerTime>0 </LayerTime><TotalTime>0 </TotalTime></Message>");
    }
    module("<Message TYPE=\"CMsgEBYStitchingStopped\"><StopReason>1 </StopReason></Message>");
    const std::optional<std::string> parked = forwardedUntil("CMsgEBYMoveToDefinedPosition");
    ASSERT_TRUE(parked.has_value()) << ::testing::PrintToString(forwarded) << program.output();
    EXPECT_NE(parked->find("<PositionId>4 "), std::string::npos) << *parked;
    program.expectOrderlyEnd();
}

} // namespace

// A design of three colours from a PC is stitched out by the real program through its colour
// changes to its end, as the embroidery unit does it: the unit takes each colour's end from the
// stitch data the machine hands it (forwarded by the message gateway), reports every colour to its
// last stitch and stops there. The machine stops at each colour change without parking the hoop,
// goes on with the next colour at the start/stop key, and parks the hoop after the third; at each
// colour's last stitch the running card's counters stand at their totals. The finished page shows
// the design once, and its OK leads back to the stitch-out card with its start button.
#include "app/tests/AppTestSupport.h"
#include "app/tests/ForwardedMessages.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/StitchOutExchange.h"
#include "app/tests/StraightStitchDst.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kColoursExchangePort = 4;
constexpr std::uint8_t kColoursForwardPort = 5;
// The transparent escape button over the finished page's blinking OK.
constexpr apptest::ScreenPoint kFinishedOk{30, 150};

// The stitch count and the last stitch of each layer, as the forwarded stitch data give them.
struct StitchData {
    int count = -1;
    std::vector<int> layerEnds;
};

StitchData readStitchData(const std::string& message)
{
    StitchData data;
    std::smatch found;
    if (std::regex_search(message, found, std::regex("<StitchCount>\\s*(\\d+)"))) {
        data.count = std::stoi(found[1]);
    }
    if (std::regex_search(message, found, std::regex("<LayerLastStitches[^>]*>([^<]*)<"))) {
        std::istringstream numbers(found[1].str());
        data.layerEnds.assign(std::istream_iterator<int>(numbers), std::istream_iterator<int>());
    }
    return data;
}

class EmbroideryColoursEndToEnd : public ::testing::Test {
protected:
    void module(const std::string& message) { ASSERT_TRUE(program.sendByGateway(message)) << program.output(); }
    void startKey()
    {
        module("<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>6 </KeyCode><KeyPressed>1 </KeyPressed></Message>");
        module("<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>6 </KeyCode><KeyPressed>0 </KeyPressed></Message>");
    }
    ::testing::AssertionResult shows(const std::string& name)
    {
        return apptest::screenShows(program, root, name + ".png", "app/tests/reference/eby-colours-" + name + ".png",
                                    60s);
    }

    apptest::TemporaryFolder folder;
    std::string root = folder / "machine";
    apptest::RunningProgram program{root, {"--trace", "UICEby=Info"}, {"SDL_VIDEODRIVER=offscreen"}};
    apptest::ForwardedMessages forwarded{program.pc, kColoursForwardPort};
};

TEST_F(EmbroideryColoursEndToEnd, EachColourIsStitchedToItsEndAndTheDesignEndsWithItsCountersAtTheirTotals)
{
    ASSERT_TRUE(program.start());
    for (const char* name : {"CMsgEBYDetectHoop", "CMsgEBYStitchData", "CMsgEBYMoveHoopToPositionAndSetStitchIndex",
                             "CMsgEBYRunningIsAllowed", "CMsgEBYMoveToDefinedPosition"}) {
        ASSERT_TRUE(forwarded.forward(name));
    }
    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Embroidery"))) << program.output();
    ASSERT_TRUE(program.waitForOutputAfter("******** Entering Embroidery", "UIC->doStart()", 60s)) << program.output();
    const std::optional<pclink::AdxMessage> stored = apptest::stitchOutDesign(
        program.pc, kColoursExchangePort, "EBY_PC_CARD/colours.dst", apptest::colouredStraightStitchDst({10, 15, 20}));
    ASSERT_TRUE(stored.has_value()) << program.output();
    ASSERT_EQ(stored->value("Result"), std::optional<std::string>("true")) << program.output();

    // The start/stop key; the unit answers the hoop detection and takes the stitch data.
    startKey();
    ASSERT_TRUE(forwarded.next({"\"CMsgEBYDetectHoop\""})) << forwarded.all() << program.output();
    module("<Message TYPE=\"CMsgEBYHoopStatus\"><HoopType>105 </HoopType><MovingStatus>1 </MovingStatus>"
           "<PosInHoopX>0 </PosInHoopX><PosInHoopY>0 </PosInHoopY><XSensorIsOk>1 </XSensorIsOk>"
           "<YSensorIsOk>1 </YSensorIsOk></Message>");
    const std::optional<std::string> sent = forwarded.next({"\"CMsgEBYStitchData\""});
    ASSERT_TRUE(sent.has_value()) << forwarded.all() << program.output();
    const StitchData data = readStitchData(*sent);
    // The start point, 10 stitches, the colour change, 15, the change, 20: a colour ends at the stop
    // before the next.
    ASSERT_EQ(data.count, 48) << *sent;
    ASSERT_EQ(data.layerEnds, (std::vector<int>{10, 26, 47})) << *sent;
    ASSERT_TRUE(forwarded.next({"\"CMsgEBYRunningIsAllowed\"", "<IsAllowed>1"})) << forwarded.all() << program.output();

    int first = 0;
    for (std::size_t layer = 0; layer < data.layerEnds.size(); ++layer) {
        SCOPED_TRACE("colour " + std::to_string(layer + 1));
        const int last = data.layerEnds[layer];
        module("<Message TYPE=\"CMsgEBYStitchingStarted\"></Message>");
        for (int stitch = first + 9; stitch < last + 10; stitch += 10) {
            module("<Message TYPE=\"CMsgEBYStitchingStatus\"><StitchIndex>" + std::to_string(std::min(stitch, last)) +
                   " </StitchIndex><LayerIndex>" + std::to_string(layer) +
                   " </LayerIndex><LayerTime>0 </LayerTime><TotalTime>0 </TotalTime></Message>");
        }
        // At the colour's last stitch: "<last + 1> / 46" and the colour's "<n> / <n>", both bars full.
        EXPECT_TRUE(shows("colour" + std::to_string(layer + 1) + "-last-stitch")) << program.output();
        module("<Message TYPE=\"CMsgEBYStitchingStopped\"><StopReason>1 </StopReason></Message>");
        first = last + 1;
        if (layer + 1 < data.layerEnds.size()) {
            // A colour change: the machine moves the hoop on to the next colour's first stitch (a
            // move sent before the stop may come first), stops with that colour shown and waits
            // for the start/stop key; it does not park the hoop.
            int next = -1;
            while (next <= last) {
                const std::optional<std::string> move =
                    forwarded.next({"\"CMsgEBYMoveHoopToPositionAndSetStitchIndex\""});
                ASSERT_TRUE(move.has_value()) << "no move to the next colour\n" << forwarded.all();
                std::smatch index;
                ASSERT_TRUE(std::regex_search(*move, index, std::regex("<StitchIndex>\\s*(\\d+)"))) << *move;
                next = std::stoi(index[1]);
            }
            EXPECT_LE(next, data.layerEnds[layer + 1]) << "past the next colour";
            first = next;
            EXPECT_TRUE(shows("colour" + std::to_string(layer + 1) + "-finished")) << program.output();
            EXPECT_EQ(forwarded.holding("\"CMsgEBYMoveToDefinedPosition\""), 0U) << forwarded.all();
            startKey();
        }
    }

    // The design's end: the hoop goes to its park position, the finished page shows the design
    // once; its OK leads back to the stitch-out card.
    const std::optional<std::string> parked = forwarded.next({"\"CMsgEBYMoveToDefinedPosition\""});
    ASSERT_TRUE(parked.has_value()) << forwarded.all() << program.output();
    EXPECT_NE(parked->find("<PositionId>4 "), std::string::npos) << *parked;
    EXPECT_TRUE(shows("design-finished")) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(apptest::touch(kFinishedOk))) << program.output();
    EXPECT_TRUE(shows("stitch-out-again")) << program.output();
    EXPECT_EQ(program.output().find("Internal Error"), std::string::npos) << program.output();
    program.expectOrderlyEnd();
}

} // namespace

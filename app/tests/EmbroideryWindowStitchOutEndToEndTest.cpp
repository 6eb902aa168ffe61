// A stitch-out started from the embroidery screen of the real program, as a user starts it: in
// Embroidery the user opens the internal drive's "Motifs" folder, chooses the heart, touches stitch
// out and presses the start/stop key (leaving the delete mode inside a folder, which once left the
// selection without its history, is covered by the embroidery cards' tests). The test plays
// the embroidery module on the message gateway (ports 5 and 6): it answers the hoop detection,
// receives the stitch data and the permission to run, reports the start, the progress and the stop
// at the end of the design's only colour, and the controller moves the hoop to its park position
// (CMsgEBYMoveToDefinedPosition 4). Nothing on the way reports an internal error.
#include "app/tests/AppTestSupport.h"
#include "app/tests/ForwardedMessages.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/StitchOutExchange.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kWindowStitchOutForwardPort = 5;
// Screen points of the selection card: the internal drive's button and its second folder
// ("Motifs"); of the editing card: the stitch-out tab.
constexpr apptest::ScreenPoint kMachineDriveButton{53, 30};
constexpr apptest::ScreenPoint kMotifsFolder{157, 113};
constexpr apptest::ScreenPoint kStitchOutTab{450, 235};
// The stitch index the module reports last: past the heart's last stitch, which the machine takes
// as its last.
constexpr int kLastReportedStitch = 100;

class EmbroideryWindowStitchOutEndToEnd : public ::testing::Test {
protected:
    void module(const std::string& message) { ASSERT_TRUE(program.sendByGateway(message)) << program.output(); }
    void touch(apptest::ScreenPoint point)
    {
        ASSERT_TRUE(program.scriptSucceeds(apptest::touch(point))) << program.output();
    }

    apptest::TemporaryFolder folder;
    std::string root = folder / "machine";
    apptest::RunningProgram program{root, {"--trace", "UICEby=Info"}, {"SDL_VIDEODRIVER=offscreen"}};
    apptest::ForwardedMessages forwarded{program.pc, kWindowStitchOutForwardPort};
};

TEST_F(EmbroideryWindowStitchOutEndToEnd, AMotifChosenOnTheScreenIsStitchedOutToItsEndWithoutAnInternalError)
{
    ASSERT_TRUE(program.start());
    for (const char* name :
         {"CMsgEBYDetectHoop", "CMsgEBYStitchData", "CMsgEBYRunningIsAllowed", "CMsgEBYMoveToDefinedPosition"}) {
        ASSERT_TRUE(forwarded.forward(name));
    }
    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Embroidery"))) << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Embroidery", 60s)) << program.output();
    ASSERT_TRUE(apptest::screenShows(program, root, "selection.png", apptest::kEmbroideryScreenReference, 60s,
                                     apptest::kEmbroideryDeviceButton))
        << program.output();

    // The internal drive, its "Motifs" folder and the heart.
    touch(kMachineDriveButton);
    touch(kMotifsFolder);
    ASSERT_TRUE(apptest::screenLeaves(program, root, "motifs.png", apptest::kEmbroideryScreenReference, 60s))
        << program.output();
    touch(apptest::kSelectionFirstEntry);

    // Stitch out; the start/stop key as the window's key sends it. The module answers the hoop
    // detection and gets the stitch data and the permission to run.
    touch(kStitchOutTab);
    ASSERT_TRUE(forwarded.next({"\"CMsgEBYDetectHoop\""}, 60s)) << forwarded.all() << program.output();
    module("<Message TYPE=\"CMsgEBYHoopStatus\"><HoopType>105 </HoopType><MovingStatus>1 </MovingStatus>"
           "<PosInHoopX>0 </PosInHoopX><PosInHoopY>0 </PosInHoopY><XSensorIsOk>1 </XSensorIsOk>"
           "<YSensorIsOk>1 </YSensorIsOk></Message>");
    ASSERT_TRUE(forwarded.next({"\"CMsgEBYStitchData\""})) << forwarded.all() << program.output();
    ASSERT_TRUE(forwarded.next({"\"CMsgEBYRunningIsAllowed\"", "<IsAllowed>1"})) << forwarded.all() << program.output();
    module("<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>6 </KeyCode><KeyPressed>1 </KeyPressed></Message>");
    module("<Message TYPE=\"CMsgKICKeyStateChanged\"><KeyCode>6 </KeyCode><KeyPressed>0 </KeyPressed></Message>");

    // The module stitches the colour and stops at its end, the design's end.
    const std::optional<std::string> parked =
        apptest::stitchLayerAsModule(program, forwarded, {10, 20, 30, 40, 50, 60, 70, 80, 90, kLastReportedStitch});
    ASSERT_TRUE(parked.has_value()) << forwarded.all() << program.output();
    EXPECT_NE(parked->find("<PositionId>4 "), std::string::npos) << *parked;
    EXPECT_EQ(program.output().find("Internal Error"), std::string::npos) << program.output();
    program.expectOrderlyEnd();
}

} // namespace

// The design-editing card of the real program: in Embroidery a touch on the embroidery stick lists
// its factory designs, a touch on the first loads it and the controller shows the editing card's
// overview (its copy equals the reference picture beside the tests); the edit tab opens the edit
// view and the move tool its move panel, whose knob moves the design off the hoop's centre and
// whose "Center" button moves it back there: each copy shows the design where it was moved.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace editcarde2e {

using namespace std::chrono_literals;

constexpr const char* kEditOverviewReference = "app/tests/reference/embroidery-edit-overview.png";
constexpr const char* kEditMovePanelReference = "app/tests/reference/embroidery-edit-move.png";
constexpr const char* kEditMovedReference = "app/tests/reference/embroidery-edit-moved.png";

// Screen points of the editing card.
constexpr apptest::ScreenPoint kEditEditTab{452, 103};
constexpr apptest::ScreenPoint kEditMoveTool{398, 30};
constexpr apptest::ScreenPoint kEditCenter{424, 237};

TEST(EmbroideryEditCardEndToEnd, TouchesOpenTheEditViewAndTheMovePanelsCenterMovesTheDesign)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    apptest::RunningProgram program(root, {"--trace", "UICEby=Info"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Embroidery"))) << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Embroidery", 60s)) << program.output();

    // The stick's designs, then the first of them: the editing card's overview.
    // The stick's entries are listed once the screen leaves the empty selection card (their
    // thumbnails come in later, in no fixed order).
    ASSERT_TRUE(apptest::screenShows(program, root, "selection.png", apptest::kEmbroideryScreenReference, 60s,
                                     apptest::kEmbroideryDeviceButton))
        << program.output();
    ASSERT_TRUE(program.scriptSucceeds(apptest::touch(apptest::kSelectionStickButton))) << program.output();
    ASSERT_TRUE(apptest::screenLeaves(program, root, "stick.png", apptest::kEmbroideryScreenReference, 60s))
        << program.output();
    ASSERT_TRUE(program.scriptSucceeds(apptest::touch(apptest::kSelectionFirstEntry))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "overview.png", kEditOverviewReference, 60s)) << program.output();

    // The edit view and its move panel; "Center" moves the design onto the hoop's centre.
    ASSERT_TRUE(program.scriptSucceeds(apptest::touch(kEditEditTab))) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(apptest::touch(kEditMoveTool))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "move.png", kEditMovePanelReference, 60s)) << program.output();
    // Knob 1 moves the design two turns to the right (10 mm a turn); "Center" moves it back onto
    // the hoop's centre.
    ASSERT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgMIEEncoderValueChanged\"><EncoderCode>1 </EncoderCode>"
                                      "<Delta>2 </Delta><TicksPerRotation>1 </TicksPerRotation></Message>"))
        << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "moved.png", kEditMovedReference, 60s)) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(apptest::touch(kEditCenter))) << program.output();
    EXPECT_TRUE(apptest::screenShows(program, root, "centred.png", kEditMovePanelReference, 60s)) << program.output();
    program.expectOrderlyEnd();
}

} // namespace editcarde2e

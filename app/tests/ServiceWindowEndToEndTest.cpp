// The service window on the real program, offscreen: a script puts the machine into Service/Idle
// and the screen shows the main menu; touches open "5 Motors" and request the stitch width motor's
// test, whose page shows once the machine is in the sub-mode; a touch on its picture button starts
// the sub-mode's script from "servicescriptsstandard.zip" (the PC sees the test running, the
// script's output lines and the test passed through the gateway's forwarding, and the status line
// shows "Successful!"); the page's confirmation ends the test and the chapter menu shows again.
// Each step's screen equals its reference picture beside the test.
#include "app/tests/AppTestSupport.h"
#include "app/tests/ForwardedMessages.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using apptest::RunningProgram;
using namespace std::chrono_literals;

constexpr const char* kMainMenuReference = "app/tests/reference/service-main-menu.png";
constexpr const char* kMotorsReference = "app/tests/reference/service-motors.png";
constexpr const char* kStitchWidthPageReference = "app/tests/reference/service-5a.png";
constexpr const char* kStitchWidthPassedReference = "app/tests/reference/service-5a-passed.png";

// The centres of the controls touched, in screen points: the main menu's tile "5", the motor
// chapter's tile "a", and on page 5a the picture button and the confirmation.
constexpr std::int32_t kMotorsTileX = 168 + 72;
constexpr std::int32_t kMotorsTileY = 97 + 26;
constexpr std::int32_t kStitchWidthTileX = 34 + 41;
constexpr std::int32_t kStitchWidthTileY = 34 + 26;
constexpr std::int32_t kPictureButtonX = 198 + 45;
constexpr std::int32_t kPictureButtonY = 48 + 29;
constexpr std::int32_t kConfirmX = 410 + 30;
constexpr std::int32_t kConfirmY = 228 + 20;

class ServiceWindowEndToEnd : public ::testing::Test {
protected:
    ::testing::AssertionResult shows(const char* fileName, const char* referencePath)
    {
        return apptest::screenShows(program, root, fileName, referencePath);
    }

    apptest::TemporaryFolder folder;
    std::string root = folder / "machine";
    RunningProgram program{root, {"--trace", "UICSrc=Info"}, {"SDL_VIDEODRIVER=offscreen"}};
    apptest::ForwardedMessages forwarded{program.pc};
};

TEST_F(ServiceWindowEndToEnd, TouchesRunAMotorTestFromTheMainMenuAndItsConfirmationReturnsToTheChapter)
{
    ASSERT_TRUE(program.start());
    for (const char* name : {"CMsgSRCTestResponse", "CMsgCMDOutput"}) {
        ASSERT_TRUE(forwarded.forward(name));
    }
    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Service", "Idle"))) << program.output();
    ASSERT_TRUE(shows("service-main-menu.png", kMainMenuReference)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(apptest::click(kMotorsTileX, kMotorsTileY))) << program.output();
    ASSERT_TRUE(shows("service-motors.png", kMotorsReference)) << program.output();

    // The tile asks the machine for the sub-mode; the page shows once the machine is in it.
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(kStitchWidthTileX, kStitchWidthTileY))) << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Service::TestSteppingMotorNPX")) << program.output();
    ASSERT_TRUE(shows("service-5a.png", kStitchWidthPageReference)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(apptest::click(kPictureButtonX, kPictureButtonY))) << program.output();
    ASSERT_TRUE(forwarded.until("<Response>3")) << forwarded.all() << program.output();
    const int running = forwarded.first({"CMsgSRCTestResponse", "<Response>1"});
    const int out = forwarded.first({"CMsgCMDOutput", "Stitch width motor: moving out"});
    const int back = forwarded.first({"CMsgCMDOutput", "Stitch width motor: moving back"});
    const int passed = forwarded.first({"CMsgSRCTestResponse", "<Response>3"});
    ASSERT_GE(running, 0) << forwarded.all();
    EXPECT_LT(running, out) << forwarded.all();
    EXPECT_LT(out, back) << forwarded.all();
    EXPECT_LT(back, passed) << forwarded.all();
    ASSERT_TRUE(shows("service-5a-passed.png", kStitchWidthPassedReference)) << "the status line says \"Successful!\"\n"
                                                                             << program.output();

    // The confirmation ends the test: the machine goes back to Idle, the chapter menu shows.
    ASSERT_TRUE(program.scriptSucceeds(apptest::click(kConfirmX, kConfirmY))) << program.output();
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return apptest::occurrences(program.output(), "******** Entering Service::Idle") == 2;
    })) << program.output();
    EXPECT_TRUE(shows("service-motors-again.png", kMotorsReference)) << program.output();
    program.expectOrderlyEnd();
}

} // namespace

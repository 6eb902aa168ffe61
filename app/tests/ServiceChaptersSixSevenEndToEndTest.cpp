// The service window's chapters 6 and 7 on the real program, offscreen. Chapter 6: from Service/Idle
// touches open "6 Adjustments" and page 6c, whose show runs the buttonhole calibration script of the
// standard archive (it asks for both sensitivities and blinks both lamps, as the checks see);
// the page then shows the sensitivities, and OK confirms, sets SRC_CALIBRATION_LMS_DONE to 1 and has
// the parameter settings saved. Chapter 7, which no touch opens: the PC asks for the sensor test of
// the Y axis and, playing the embroidery module on the message gateway, reports the Lunet hoop
// attached with both axis sensors OK: page 7d marks the hoop and its sensor green, and page 7c its X
// sensor; with that hoop the reference-point page shows its direction pad, and a pad button steps
// the module's correction offsets by 5. Each page's screen equals its reference picture.
#include "app/tests/AppTestSupport.h"
#include "app/tests/ForwardedMessages.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using apptest::element;
using apptest::RunningProgram;
using namespace std::chrono_literals;

// The centres of the controls touched, in screen points: the main menu's tile "6", the chapter
// menu's tile "c" (its tiles lie on a deck 35 points down), OK of page 6c and the up-right button
// of page 7h's direction pad (on a panel 48 points down).
using Point = apptest::ScreenPoint;
using apptest::touch;
constexpr Point kMainTile6{318 + 72, 97 + 26};
constexpr Point kAdjustTileC{198 + 41, 35 + 2 + 29};
constexpr Point kOkOf6c{335 + 30, 228 + 20};
constexpr Point kPadUpRight{279 + 30, 48 + 5 + 23};

// Generous: under the sanitizers on a loaded machine the sub-mode change before the page's script
// can take seconds.
constexpr int kCheckMs = 60000;

std::string boolean(bool value)
{
    return std::string("<VARIANT_TYPE>1</VARIANT_TYPE><VARIANT_VALUE>") + (value ? "1" : "0") + "</VARIANT_VALUE>";
}

std::string integer(std::int32_t value)
{
    return "<VARIANT_TYPE>2</VARIANT_TYPE><VARIANT_VALUE>" + std::to_string(value) + "</VARIANT_VALUE>";
}

// A check that waits for a change request of the parameter with the value (CCmdPARCheckChangeParameter),
// or for its announcement (CCmdPARCheckParameter).
struct Check {
    const char* type;
    const char* name;
    std::string value;
};
Check requested(const char* name, std::string value)
{
    return {"CCmdPARCheckChangeParameter", name, std::move(value)};
}
Check announcedAs(const char* name, std::string value)
{
    return {"CCmdPARCheckParameter", name, std::move(value)};
}

// The commands while the touch happens: each check waits for its value (the checks are not ordered
// among themselves).
std::string whileTouched(Point point, const std::vector<Check>& checks)
{
    std::string nested = "<Commands>" + apptest::click(point.x, point.y) + "</Commands>";
    std::string type = "CCmdComposite";
    for (auto it = checks.rbegin(); it != checks.rend(); ++it) {
        const std::string check = "<TimeoutMs>" + std::to_string(kCheckMs) + " </TimeoutMs><ParamName>\"" +
                                  std::string(it->name) + "\"</ParamName><ParamValue TYPE=\"VARIANT\">" + it->value +
                                  "</ParamValue>";
        nested = "<Command1 TYPE=\"" + std::string(it->type) + "\">" + check + "</Command1><Command2 TYPE=\"" + type +
                 "\">" + nested + "</Command2>";
        type = "CCmdParallel";
    }
    return "<Element TYPE=\"CCmdParallel\">" + nested + "</Element>";
}

// The parameter's value announced as its owner does. No component of the emulated machine owns the
// embroidery module's correction offsets: the module's side announces them.
std::string announced(const char* name, std::int32_t value)
{
    return element("CCmdPARParameterChanged", "<ParamName>\"" + std::string(name) +
                                                  "\"</ParamName><ParamValue TYPE=\"VARIANT\">" + integer(value) +
                                                  "</ParamValue>");
}

class ServiceChaptersSixSevenEndToEnd : public ::testing::Test {
protected:
    ::testing::AssertionResult shows(const char* fileName, const char* referencePath)
    {
        return apptest::screenShows(program, root, fileName, referencePath, 60s);
    }
    bool runs(const std::string& commands) { return program.scriptSucceeds(commands); }
    std::size_t idleEntries() const
    {
        return apptest::occurrences(program.output(), "******** Entering Service::Idle");
    }

    apptest::TemporaryFolder folder;
    std::string root = folder / "machine";
    RunningProgram program{root, {"--trace", "UICSrc=Info"}, {"SDL_VIDEODRIVER=offscreen"}};
    apptest::ForwardedMessages forwarded{program.pc};
};

TEST_F(ServiceChaptersSixSevenEndToEnd, PageSixCRunsTheButtonholeCalibrationAndItsOkSetsItDoneAndSaves)
{
    ASSERT_TRUE(program.start());
    for (const char* name : {"CMsgSRCTestUserConfirmed", "CMsgPARSaveParameterSettings"}) {
        ASSERT_TRUE(forwarded.forward(name));
    }
    ASSERT_TRUE(runs(apptest::changeRunMode("Service", "Idle"))) << program.output();
    // The service window takes touches once it shows: the machine's mode comes first.
    ASSERT_TRUE(shows("service-main-menu.png", "app/tests/reference/service-main-menu.png")) << program.output();
    ASSERT_TRUE(runs(touch(kMainTile6))) << program.output();
    ASSERT_TRUE(shows("service-6.png", "app/tests/reference/service-6.png")) << program.output();

    // Tile "c" asks for the sub-mode; the page shows once the machine is in it and runs the script,
    // whose sensitivity requests and lamp announcements the checks see.
    ASSERT_TRUE(runs(whileTouched(kAdjustTileC, {requested("SRC_CALIBRATION_LMS_SENSITIVITY_A", integer(42)),
                                                 requested("SRC_CALIBRATION_LMS_SENSITIVITY_B", integer(38)),
                                                 announcedAs("KVD_LMS_SIGNAL_A", boolean(true)),
                                                 announcedAs("KVD_LMS_SIGNAL_A", boolean(false)),
                                                 announcedAs("KVD_LMS_SIGNAL_B", boolean(true)),
                                                 announcedAs("KVD_LMS_SIGNAL_B", boolean(false))})))
        << program.output();
    ASSERT_TRUE(program.waitForOutput("******** Entering Service::CalibrationButtonhole")) << program.output();
    // The page shows the sensitivities found, both lamps off again.
    ASSERT_TRUE(shows("service-6c.png", "app/tests/reference/service-6c.png")) << program.output();

    // OK: the confirmation, the calibration done and the save; the machine returns to Idle.
    const std::size_t idleBefore = idleEntries();
    ASSERT_TRUE(runs(whileTouched(kOkOf6c, {requested("SRC_CALIBRATION_LMS_DONE", boolean(true))})))
        << program.output();
    EXPECT_TRUE(forwarded.until({"\"CMsgSRCTestUserConfirmed\"", "<Confirmation>0 "})) << forwarded.all();
    EXPECT_TRUE(forwarded.until("\"CMsgPARSaveParameterSettings\"")) << forwarded.all();
    ASSERT_TRUE(kvdtest::waitUntil([&] { return idleEntries() > idleBefore; }, 60s)) << program.output();
    EXPECT_TRUE(shows("service-6-again.png", "app/tests/reference/service-6.png")) << program.output();
    program.expectOrderlyEnd();
}

TEST_F(ServiceChaptersSixSevenEndToEnd, TheModulesHoopStatusMarksHoopAndSensorsAndTheLunetHoopLetsThePadStepTheOffsets)
{
    ASSERT_TRUE(program.start());
    // Service first: a service sub-mode entered straight from Sewing stays with the sewing screens.
    ASSERT_TRUE(runs(apptest::changeRunMode("Service", "Idle"))) << program.output();
    ASSERT_TRUE(runs(apptest::changeRunMode("Service", "SensorEbyYAxis"))) << program.output();
    // The module reports the Lunet hoop (type 15) at rest with both axis sensors OK.
    ASSERT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgEBYHoopStatus\"><HoopType>15 </HoopType><MovingStatus>1 "
                                      "</MovingStatus><PosInHoopX>0 </PosInHoopX><PosInHoopY>0 </PosInHoopY>"
                                      "<XSensorIsOk>1 </XSensorIsOk><YSensorIsOk>1 </YSensorIsOk></Message>"))
        << program.output();
    ASSERT_TRUE(shows("service-7d.png", "app/tests/reference/service-7d.png")) << program.output();
    ASSERT_TRUE(runs(apptest::changeRunMode("Service", "SensorEbyXAxis"))) << program.output();
    ASSERT_TRUE(shows("service-7c.png", "app/tests/reference/service-7c.png")) << program.output();

    // With the Lunet hoop page 7h shows its pad; up-right steps Y and then X by 5 from the values
    // the module announced.
    ASSERT_TRUE(runs(apptest::changeRunMode("Service", "CalibrateEbyReferencePoint"))) << program.output();
    ASSERT_TRUE(runs(announced("EBY_MODULE_CORRECTION_OFFSET_Y", 10) + announced("EBY_MODULE_CORRECTION_OFFSET_X", -3)))
        << program.output();
    ASSERT_TRUE(shows("service-7h.png", "app/tests/reference/service-7h.png")) << program.output();
    EXPECT_TRUE(runs(whileTouched(kPadUpRight, {requested("EBY_MODULE_CORRECTION_OFFSET_Y", integer(15)),
                                                requested("EBY_MODULE_CORRECTION_OFFSET_X", integer(2))})))
        << program.output();
    program.expectOrderlyEnd();
}

} // namespace

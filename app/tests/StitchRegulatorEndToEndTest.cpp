// The stitch regulator in the running program with the emulated foot of the factory network: the
// foot attached from the control window is found by the regulator's polling, initialised and
// published, and the mode master switches to the stitch-regulator sewing mode; detached, the foot
// is reported missing and the machine returns to Sewing. In regulated sewing the pedal has the
// regulator sew: the shaft turns at the fabric's speed over the stitch length, so that the stitches
// over a distance are the distance over the stitch length whatever the fabric's speed.
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace std::chrono_literals;
using apptest::RunningProgram;

class StitchRegulatorEndToEnd : public ::testing::Test {
protected:
    // The operator moves an item of the control window.
    void setItem(const char* item, int value)
    {
        ASSERT_TRUE(program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange(item, value)));
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine", {"--trace", "ASLJQV=Info", "--trace", "MAC=Info"}};
};

TEST_F(StitchRegulatorEndToEnd, AnAttachedFootSwitchesToRegulatedSewingAndItsRemovalBackToSewing)
{
    ASSERT_TRUE(program.start());
    // Without a foot the regulator polls in vain and reports the foot missing once.
    ASSERT_TRUE(program.waitForOutput(" ZrlFootIsNotAvailable ", 30s)) << program.output();
    EXPECT_EQ(apptest::occurrences(program.output(), " ZrlFootIsAvailable "), 0u);

    setItem("ZrlFootConnected", 1);
    // The next poll finds the application running; the foot is initialised (the factory table
    // wants no update), its service information read, and the mode master switches.
    ASSERT_TRUE(program.waitForOutput(" ZrlFootIsAvailable ", 30s)) << program.output();
    ASSERT_TRUE(program.waitForOutput("Switching to mode 'StitchRegulator::StitchRegulatorZRLSewing'", 60s))
        << program.output();
    ASSERT_TRUE(program.waitForOutput("applicationIsStarted", 30s)) << program.output();
    EXPECT_EQ(apptest::occurrences(program.output(), "Update is necessary"), 0u);

    const std::size_t toSewing = apptest::occurrences(program.output(), "Switching to mode 'Sewing'");
    setItem("ZrlFootConnected", 0);
    ASSERT_TRUE(kvdtest::waitUntil(
        [&] { return apptest::occurrences(program.output(), "Switching to mode 'Sewing'") > toSewing; }, 60s))
        << program.output();
    // The removal reports the foot missing again; the report may follow the mode switch's trace.
    EXPECT_TRUE(
        kvdtest::waitUntil([&] { return apptest::occurrences(program.output(), " ZrlFootIsNotAvailable ") >= 2; }, 30s))
        << program.output();
    EXPECT_EQ(apptest::occurrences(program.output(), " ZrlFootIsNotAvailable "), 2u);
    program.expectOrderlyEnd();
}

TEST_F(StitchRegulatorEndToEnd, TheProgramEndsInTheRegulatorModeWithoutAPoolReport)
{
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(" ZrlFootIsNotAvailable ", 30s)) << program.output();
    setItem("ZrlFootConnected", 1);
    ASSERT_TRUE(program.waitForOutput("Switching to mode 'StitchRegulator::StitchRegulatorZRLSewing'", 60s))
        << program.output();
    ASSERT_TRUE(program.waitForOutput("applicationIsStarted", 30s)) << program.output();

    // The end prepares every part of the regulator at once; none of it may run a pool low.
    EXPECT_EQ(program.endWithSigterm(), 0);
    for (const char* refused : {"MemoryPoolLow", "MemoryPoolEmpty", "FatalError", "Assertion failed"}) {
        EXPECT_EQ(program.output().find(refused), std::string::npos) << refused << "\n" << program.output();
    }
}

// One stretch of regulated sewing: the stitch length in force, the fabric's speed as a step every
// 10 ms of machine time, and what the machine did.
struct Stretch {
    std::uint32_t stitchLengthUm;
    double stepMm;           // fabric advance per step
    double stitches = 0;     // counted by the machine over the stretch
    double speedRpm = 0;     // mean published shaft speed over the second half of the moves
    double fabricMmPerS = 0; // the fabric's speed over the second half, in machine time
};

class RegulatedSewingEndToEnd : public ::testing::Test {
protected:
    static constexpr std::int32_t kShotModeId = 102;    // ZRL_SHOTMODE_IS_ENABLED
    static constexpr std::int32_t kStitchesZrlId = 477; // KVD_STITCHES_TOTAL_ZRL
    static constexpr double kStretchMm = 100.0;
    // The regulator starts sewing at its lowest speed, 60 rpm, before the fabric moves.
    static constexpr double kSewingSpeedMin = 40.0;

    // The control window's item change, made by the script.
    static std::string itemChange(const std::string& item, const std::string& valueElement)
    {
        return apptest::element("CCmdMsg", "<Message TYPE=\"CMsgPFEChangeItemValue\"><itemId>\"" + item +
                                               "\"</itemId>" + valueElement + "</Message>");
    }
    static std::string itemChange(const std::string& item, int value)
    {
        return itemChange(item, "<value>" + std::to_string(value) + "</value>");
    }
    static std::string calculate(const char* result, const char* left, const char* operation, const std::string& right)
    {
        return apptest::element("CCmdCalculateVariable", std::string("<NameResult>\"") + result +
                                                             "\"</NameResult><Name1>\"" + left +
                                                             "\"</Name1><Calculation>\"" + operation +
                                                             "\"</Calculation><Name2>\"" + right + "\"</Name2>");
    }
    static std::string setVariable(const char* name, double value)
    {
        return apptest::element("CCmdSetVariable", std::string("<Name>\"") + name + "\"</Name><Value>" +
                                                       std::to_string(value) + "</Value>");
    }
    static std::string stamp(const char* name)
    {
        return apptest::element("CCmdTimeToVariable", std::string("<Name>\"") + name + "\"</Name>");
    }
    static std::string repeat(int count, const std::string& commands)
    {
        return apptest::element("CCmdRepeat", "<RepeatCount>" + std::to_string(count) +
                                                  "</RepeatCount><AbortOnFailure>1</AbortOnFailure>"
                                                  "<CommandRepeat TYPE=\"CCmdComposite\"><Commands>" +
                                                  commands + "</Commands></CommandRepeat>");
    }

    // The fabric under the foot advances one step: "y" holds its position in metres. The foot
    // reports the movement every 10 ms; a step every 20 ms would leave every second report empty,
    // and the regulator's speed would then swing between two of its steps at every report.
    static std::string fabricStep(double stepMm)
    {
        return calculate("y", "y", "+", std::to_string(stepMm / 1000.0)) +
               itemChange("ZrlFabricY", "<value alias=\"y\">0</value>") + apptest::pauseMs(10);
    }

    // Latest published value per id from port 1, every message of the port taken in.
    void takePublished(std::chrono::milliseconds wait)
    {
        while (std::optional<std::string> text = program.pc.receiveText(apptest::kParameterProtocolPort, wait)) {
            std::istringstream in(*text);
            int kind = 0;
            std::int32_t id = 0;
            double value = 0.0;
            if (in >> kind >> id >> value) {
                latest[id] = value;
            }
            wait = std::chrono::milliseconds(0);
        }
    }
    // Waits, taking the published values in, until the predicate holds on them.
    bool waitForPublished(const std::function<bool()>& predicate, std::chrono::seconds bound)
    {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < end) {
            takePublished(std::chrono::milliseconds(200));
            if (predicate()) {
                return true;
            }
        }
        return false;
    }
    double published(std::int32_t id) const
    {
        const auto found = latest.find(id);
        return found == latest.end() ? -1.0 : found->second;
    }

    // Presses the pedal, moves the fabric 100 mm at the stretch's step every 10 ms, lets the
    // pedal go, and waits until the shaft stands and the machine has counted the run's stitches.
    void sew(Stretch& stretch)
    {
        const double before = published(kStitchesZrlId);
        const int steps = static_cast<int>(std::lround(kStretchMm / stretch.stepMm));
        const std::string length =
            apptest::element("CCmdMsg", "<Message TYPE=\"CMsgASLSetStitchLength\"><StitchLength>" +
                                            std::to_string(stretch.stitchLengthUm) + "</StitchLength></Message>");
        const std::string speedSample =
            apptest::element("CCmdPARParameterToVariable",
                             "<ParamName>\"KVD_CURRENT_SPEED\"</ParamName><Variable>\"speed\"</Variable>"
                             "<UpdatePermanently>0</UpdatePermanently>") +
            calculate("speedSum", "speedSum", "+", "speed");
        // The fabric moves once the regulator sews: the start's delay on a loaded host costs no stitches.
        const std::string pressed = program.runScript(length + itemChange("FootControl", 200));
        ASSERT_NE(pressed.find("onCmdExecuterSuccessful"), std::string::npos) << pressed << program.output();
        ASSERT_TRUE(waitForPublished([&] { return published(apptest::kCurrentSpeedId) >= kSewingSpeedMin; }, 60s))
            << program.output();
        const std::string response = program.runScript(
            setVariable("y", fabricY) + setVariable("speedSum", 0) + repeat(steps / 2, fabricStep(stretch.stepMm)) +
            stamp("half") + repeat(steps - steps / 2, fabricStep(stretch.stepMm) + speedSample) + stamp("end") +
            apptest::pauseMs(300) + itemChange("FootControl", 0));
        ASSERT_NE(response.find("onCmdExecuterSuccessful"), std::string::npos) << response << program.output();
        fabricY = apptest::variableOf(response, "y").value_or(0.0);
        const double halfMs =
            apptest::variableOf(response, "end").value_or(0) - apptest::variableOf(response, "half").value_or(0);
        ASSERT_GT(halfMs, 0.0);
        stretch.fabricMmPerS = (steps - steps / 2) * stretch.stepMm / (halfMs / 1000.0);
        stretch.speedRpm = apptest::variableOf(response, "speedSum").value_or(0) / (steps - steps / 2);

        ASSERT_TRUE(waitForPublished(
            [&] {
                return published(apptest::kCurrentSpeedId) <= apptest::kStandingSpeedMax &&
                       published(kStitchesZrlId) > before;
            },
            60s))
            << "speed " << published(apptest::kCurrentSpeedId) << ", stitches " << published(kStitchesZrlId) << "\n"
            << program.output();
        stretch.stitches = published(kStitchesZrlId) - before;
        // The needle stops up (ZRL_NEEDLE_STOP_POSITION_IS_UP): the shaft stands in its top window.
        ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kShaftPositionId));
        latest.erase(apptest::kShaftPositionId);
        ASSERT_TRUE(waitForPublished([&] { return latest.count(apptest::kShaftPositionId) > 0; }, 20s));
        const double degrees = published(apptest::kShaftPositionId);
        EXPECT_TRUE(degrees >= 350.0 || degrees < 12.5) << degrees;
        pclink::ValueWriter cancel;
        ASSERT_TRUE(
            program.pc.send(apptest::kParameterProtocolPort, cancel.i32(2).i32(apptest::kShaftPositionId).bytes()));
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine", {"--trace", "MSSZB2=Info"}};
    std::map<std::int32_t, double> latest;
    double fabricY = 0.0; // metres
};

TEST_F(RegulatedSewingEndToEnd, TheShaftFollowsTheFabricAndEachStitchKeepsTheLengthInForce)
{
    ASSERT_TRUE(program.start());
    // The operator attaches the foot; the mode master switches to regulated sewing once the
    // regulator has found and initialised it.
    const std::string attached = program.runScript(
        itemChange("ZrlFootConnected", 1) +
        apptest::element("CCmdMACCheckSystemMode", "<TimeoutMs>90000</TimeoutMs><RunMode>\"StitchRegulator\"</RunMode>"
                                                   "<SubMode>\"StitchRegulatorZRLSewing\"</SubMode>"));
    ASSERT_NE(attached.find("onCmdExecuterSuccessful"), std::string::npos) << attached << program.output();
    // The upper-shaft control of regulated sewing holds the sensor, which has seen the resting pedal.
    ASSERT_TRUE(kvdtest::waitUntil(
        [&] {
            const std::string output = program.output();
            const std::size_t entered = output.find("Entering StitchRegulator::StitchRegulatorZRLSewing");
            return entered != std::string::npos &&
                   output.find("MSSZB2/Info/Default> enter runConnect_stop", entered) != std::string::npos;
        },
        60s))
        << program.output();

    pclink::ValueWriter shotModeOff;
    ASSERT_TRUE(program.pc.send(apptest::kParameterProtocolPort, shotModeOff.i32(3).i32(kShotModeId).i32(0).bytes()));
    for (const std::int32_t id : {apptest::kCurrentSpeedId, kStitchesZrlId}) {
        ASSERT_TRUE(apptest::subscribeParameter(program.pc, id));
    }
    ASSERT_TRUE(waitForPublished([&] { return latest.count(kStitchesZrlId) > 0; }, 20s)) << program.output();

    // 10 and 20 mm/s (about 240 to 480 rpm): at 40 mm/s the regulator's reports on a loaded host
    // come too late for the shaft to keep up, and the test would measure the host.
    Stretch stretches[] = {{2500, 0.1}, {2500, 0.2}, {4000, 0.2}};
    for (Stretch& stretch : stretches) {
        SCOPED_TRACE(std::to_string(stretch.stitchLengthUm) + " um, " + std::to_string(stretch.stepMm) + " mm a step");
        ASSERT_NO_FATAL_FAILURE(sew(stretch));
        // Whole stitches over the distance, within what the start, the filter's settling and the
        // truncation cost.
        const double expected = kStretchMm * 1000.0 / stretch.stitchLengthUm;
        EXPECT_NEAR(stretch.stitches, expected, expected * 0.1 + 2.0);
        // stitches a minute = fabric millimetres a minute / millimetres a stitch; the speed swings
        // by a step of the regulator when the fabric's steps and the foot's reports drift apart
        // on a loaded host.
        const double expectedRpm = stretch.fabricMmPerS * 60.0 * 1000.0 / stretch.stitchLengthUm;
        EXPECT_NEAR(stretch.speedRpm, expectedRpm, expectedRpm * 0.25)
            << stretch.fabricMmPerS << " mm/s, " << stretch.stitches << " stitches";
    }
    // The fabric at twice the speed: about twice the shaft speed.
    EXPECT_NEAR(stretches[1].speedRpm / stretches[0].speedRpm, stretches[1].fabricMmPerS / stretches[0].fabricMmPerS,
                0.5);
    program.expectOrderlyEnd();
}

} // namespace

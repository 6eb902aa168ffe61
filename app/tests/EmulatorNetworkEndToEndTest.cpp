// The real program's emulated hardware: on a fresh machine root the program loads the factory
// namespace of the machine and registers every point before any subsystem
// manager exists (so before the first component's initialise phase), starts the tick once, lets it
// rest when the hardware at rest needs none, and ends in order on SIGTERM. Everything is read from
// the PFE and SYM trace lines.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/EmulatorProcess.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>

namespace {

using namespace std::chrono_literals;
using apptest::EmulatorProcess;

// The factory namespace holds every point of the registry's fixed name tables: 8 analog and 40
// digital inputs, 6 analog and 28 digital outputs, 3 steppers, 4 serial ports and the machine
// position; the power-down input under the name the power-down observer asks for; the
// stitch regulator's foot "uartZrl"; the lower-thread sensor's board "IO_LowerThreadSensor";
// and the embroidery module's line "uartEmbroideryModule"; the external application's packet line
// "uartPS2"; the main drive's names of the motor's
// three outputs and of the absolute sensors (aliases), its low-speed mark, speed and A/B direction;
// the steppers of the needle position X, fabric feed Y and thread tension handlers
// ("stNeedlePositionX", "stFabricFeedY", "stThreadTension"); the presser foot's stepper,
// overlift sensor and position counter ("stPresserFoot", "diPfpOverlift", "diPfpAbCounter") and
// the speed measurement its measuring reads ("diActualSpeed"); the
// upper-thread sensor "diUto"; the length sensor's counter and outputs ("diLmsAbCounter",
// "aoLmsChannelA", "aoLmsChannelB", "doLmsFilter") and the foot code's signal and selects
// ("diLmsAbSignal", "doLmsCdSignalSelect", "doLmsLed2Select"); the manual speed sensor's connect
// contact "diFootControlConnected"; and the upper-shaft safety circuit's two key senses, two clock
// outputs and main-motor input ("diScActivationKey", "diScActivationFootControl",
// "doScMonoflopClock", "doScFlipflopClock", "diScActivationMainMotor"); the real-time clock's
// outputs and inputs ("doRtcHour", "doRtcMinute", "diRtcHour", "diRtcMinute").
constexpr std::size_t kFactoryPoints =
    8 + 40 + 6 + 28 + 3 + 4 + 1 + 1 + 1 + 1 + 1 + 1 + 4 + 3 + 3 + 3 + 1 + 1 + 4 + 3 + 1 + 5 + 4;

TEST(EmulatorNetworkEndToEnd, LoadsTheNamespaceRegistersItsPointsFirstTicksUntilAtRestAndEndsInOrder)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;

    EmulatorProcess emulator({"--root", root, "--pc-port", "0", "--trace", "SYM=Info", "--trace", "PFE=Info"});
    ASSERT_TRUE(emulator.started());
    ASSERT_TRUE(emulator.waitForText(apptest::kEnteringSewing, apptest::kStartBound)) << emulator.output();
    ASSERT_TRUE(emulator.waitForText("nothing needs the tick: it rests until something does", 60s))
        << emulator.output();

    // The network is loaded before the trace controller exists, so before any subsystem manager
    // is made; its lines are written later, marked as the start-up's.
    const std::string output = emulator.output();
    for (const char* line : {"PFE/Info/Default> start-up: expression namespace 'V:\\Emulator\\Machine1.xml' loaded",
                             "PFE/Info/Default> start-up: IO point 'IO_MachinePosition' registered",
                             "PFE/Info/Default> start-up: IO point 'eAO_MainMotorSpeed' registered"}) {
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    }
    EXPECT_EQ(apptest::occurrences(output, "PFE/Info/Default> start-up: IO point '"), kFactoryPoints) << output;
    EXPECT_EQ(apptest::occurrences(output,
                                   "PFE/Info/Default> the first operating item has announced itself: the tick starts"),
              1u)
        << output;
    EXPECT_EQ(apptest::occurrences(output, "PFE/Info/Default> nothing needs the tick"), 1u) << output;
    EXPECT_LT(output.find("the tick starts"), output.find("nothing needs the tick")) << output;
    EXPECT_EQ(output.find("PFE/Error"), std::string::npos) << output;

    emulator.signal(SIGTERM);
    EXPECT_EQ(emulator.waitForExit(60s), 0) << emulator.output();
    EXPECT_NE(emulator.output().find("*********** Bye ************"), std::string::npos) << emulator.output();
    EXPECT_EQ(emulator.output().find("Assertion failed"), std::string::npos) << emulator.output();
}

} // namespace

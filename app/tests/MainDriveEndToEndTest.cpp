// The real program's main motor drive on a fresh machine root: the drive manager makes it, it
// reads its factory configuration and its speed calibration (the set's factory definitions on a
// fresh root) through the persistence, finds the motor's points of the factory network and
// registers for the power down, with no error of its own on the way to Sewing; the program then
// ends in order.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/EmulatorProcess.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

namespace {

using namespace std::chrono_literals;

TEST(MainDriveEndToEnd, TheDriveIsConfiguredFromTheFactoryDataAndStartsWithoutAnError)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;

    apptest::EmulatorProcess emulator({"--root", root, "--pc-port", "0", "--trace", "SYM=Info", "--trace",
                                       "PDOZB2=Info", "--trace", "UMS_CDrive=Info"});
    ASSERT_TRUE(emulator.started());
    ASSERT_TRUE(emulator.waitForText(apptest::kEnteringSewing, apptest::kStartBound)) << emulator.output();

    const std::string output = emulator.output();
    EXPECT_NE(output.find("registerPowerDown() with power down priority: 5"), std::string::npos)
        << "the drive registered its power-down callback\n"
        << output;
    for (const char* failure : {"UMS_CDrive could not be read", "SRC_CALIBRATION_SPEED lacks", "missing or not usable",
                                "UMS_CDrive/Error", "class UMS_CDrive could not be selected"}) {
        EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
    }

    emulator.signal(SIGTERM);
    EXPECT_EQ(emulator.waitForExit(60s), 0) << emulator.output();
    EXPECT_EQ(emulator.output().find("Assertion failed"), std::string::npos) << emulator.output();
}

} // namespace

// The start-up's first traces, made before the trace controller exists, reach the console once the
// controller has given up on a monitor, each once and marked as the start-up's: among them the
// storage-device manager's "DEVICE STARTED" (level Info, asked for on the command line) of every
// device the start-up registers then, with the memory sticks the first.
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

TEST(StartupTracesEndToEnd, TheStorageDevicesStartLinesReachTheConsoleMarkedBeforeSewing)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;

    // With the machine's own wait for a trace monitor: the storage devices that start while the
    // last subsystems initialise are then started before the controller knows where its records
    // go. Without the wait the controller takes over at once, and a late device's line is written
    // by it, unmarked.
    apptest::EmulatorProcess emulator(
        {"--root", root, "--pc-port", "0", "--trace", "SYM=Info", "--trace", "SDD=Info", "--monitor-wait", "2000"});
    ASSERT_TRUE(emulator.started());
    ASSERT_TRUE(emulator.waitForText(apptest::kEnteringSewing, apptest::kStartBound)) << emulator.output();
    const std::string output = emulator.output();

    const std::string started = "SDD/Info/Default> start-up: DEVICE STARTED\n";
    const std::size_t first = output.find(started);
    ASSERT_NE(first, std::string::npos) << output;
    EXPECT_LT(first, output.find(apptest::kEnteringSewing)) << "written when the controller knows its output";
    EXPECT_GE(apptest::occurrences(output, started), 3u) << "at least the three memory sticks\n" << output;
    EXPECT_EQ(apptest::occurrences(output, "DEVICE STARTED"), apptest::occurrences(output, started))
        << "every device starts before the trace controller exists, and each line is written once\n"
        << output;
    EXPECT_EQ(output.find("more lines were not kept"), std::string::npos) << output;

    emulator.signal(SIGTERM);
    EXPECT_EQ(emulator.waitForExit(std::chrono::seconds(60)), 0) << emulator.output();
}

} // namespace

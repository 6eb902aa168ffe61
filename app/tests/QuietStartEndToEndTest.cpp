// A start on a good machine root says nothing alarming: on a fresh root, which the program seeds
// from its factory data set, and again on the same root used once, the console shows no Error line
// before Sewing is entered, no operation that reaches the sewing worker's base, and no component
// that asks for an IO point the emulated machine lacks.
#include "app/tests/AppTestSupport.h"
#include "app/tests/EmulatorProcess.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <string>

namespace {

// The lines of the output before Sewing is entered that hold one of the texts.
std::string alarmingLines(const std::string& output)
{
    std::istringstream lines(output.substr(0, output.find(apptest::kEnteringSewing)));
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        for (const char* text :
             {"/Error/", "/FatalError/", "base class does nothing", "Unregistred IO-Point 'diActualSpeed'"}) {
            if (line.find(text) != std::string::npos) {
                found += line + "\n";
                break;
            }
        }
    }
    return found;
}

TEST(QuietStartEndToEnd, AFreshAndAUsedRootStartToSewingWithoutAnErrorLine)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    for (const char* start : {"fresh root", "used root"}) {
        SCOPED_TRACE(start);
        apptest::EmulatorProcess emulator({"--root", root, "--pc-port", "0", "--trace", "SYM=Info"});
        ASSERT_TRUE(emulator.started());
        ASSERT_TRUE(emulator.waitForText(apptest::kEnteringSewing, apptest::kStartBound)) << emulator.output();
        const std::string output = emulator.output();
        EXPECT_EQ(alarmingLines(output), "") << output;
        emulator.signal(SIGTERM);
        ASSERT_EQ(emulator.waitForExit(std::chrono::seconds(60)), 0) << emulator.output();
    }
}

} // namespace

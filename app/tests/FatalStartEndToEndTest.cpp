// The real program on a fresh machine root whose expression network lacks the power-down input
// point: the power-down observer's initialise step fails, the system manager stops in its fatal
// error, and the start must say so on the console (the kept start-up records as their levels
// allow, then one line naming the subsystem and the step) and end with exit status 3 when it is
// asked to terminate. A fatal error once the machine runs in Sewing says that it stopped the
// machine, not that the machine could not start, and ends with 3 as well.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/EmulatorProcess.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Renames every mention of the power-down point, so that the observer finds no such point.
void renamePowerDownPoint(const std::string& root)
{
    const std::string file = root + "/V/Emulator/Machine1.xml";
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string name = "diPowerDownDetection";
    std::size_t renamed = 0;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + name.size())) {
        text.replace(at, name.size(), "diPowerDownGone00000");
        ++renamed;
    }
    ASSERT_GT(renamed, 0u) << "the factory network names the point";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

struct FatalStartCase {
    const char* name;
    std::vector<std::string> traceArguments;
    // Lines that must be on the console, in this order, and lines that must not.
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

TEST(FatalStartEndToEnd, AFailedInitialiseStepIsReportedOnTheConsoleAndEndsWithStatusThree)
{
    const std::string fatalLine = "SYM/FatalError/Default> start-up: ******* Fatal Error ******** in ";
    const std::string startLine =
        "kvd-emulator: the machine could not start: the subsystem PDO failed in its step Initializing";
    const std::string observerError = "PDOZB2/Error/";
    const FatalStartCase cases[] = {
        // The observer's own Error record stays below its package's default level.
        {"default levels", {}, {fatalLine, startLine}, {observerError, apptest::kEnteringSewing}},
        // Asked for, it is among the kept records that reach the console, before the fatal one.
        {"observer at Error",
         {"--trace", "PDOZB2=Error"},
         {observerError, fatalLine, startLine},
         {apptest::kEnteringSewing}},
    };
    for (const FatalStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::TemporaryFolder folder;
        const std::string root = folder / "machine";
        std::string error;
        ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
        renamePowerDownPoint(root);

        std::vector<std::string> arguments{"--root", root, "--pc-port", "0", "--monitor-wait", "0"};
        arguments.insert(arguments.end(), c.traceArguments.begin(), c.traceArguments.end());
        apptest::EmulatorProcess emulator(arguments);
        ASSERT_TRUE(emulator.started());
        ASSERT_TRUE(emulator.waitForText(startLine, apptest::kStartBound)) << emulator.output();
        const std::string output = emulator.output();
        std::size_t previous = 0;
        for (const std::string& line : c.shown) {
            const std::size_t at = output.find(line, previous);
            EXPECT_NE(at, std::string::npos) << line << " (in its order)\n" << output;
            previous = at == std::string::npos ? previous : at;
        }
        for (const std::string& line : c.hidden) {
            EXPECT_EQ(output.find(line), std::string::npos) << line << "\n" << output;
        }
        EXPECT_EQ(apptest::occurrences(output, fatalLine), 1u) << output;

        emulator.signal(SIGTERM);
        EXPECT_EQ(emulator.waitForExit(std::chrono::seconds(60)), 3) << emulator.output();
    }
}

TEST(FatalStartEndToEnd, AFatalErrorOfARunningMachineSaysThatItStoppedTheMachine)
{
    apptest::TemporaryFolder folder;
    apptest::RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start());
    // Every subsystem has entered Sewing: the machine runs.
    ASSERT_TRUE(program.waitForOutput("SYM/Info/Master> ********** Start ***********")) << program.output();
    // An exception of fatal severity, raised by message from the PC.
    ASSERT_TRUE(program.sendByGateway("<Message TYPE=\"CMsgEXMThrowException\"><ID>7 </ID><Severity>2 </Severity>"
                                      "<Info>\"raised from the PC\"</Info></Message>"));
    const std::string stopped = "kvd-emulator: a fatal error stopped the machine; end the program with Ctrl+C";
    ASSERT_TRUE(program.waitForOutput(stopped, std::chrono::seconds(60))) << program.output();
    const std::string output = program.output();
    EXPECT_LT(output.find(apptest::kEnteringSewing),
              output.find("SYM/FatalError/Default> ******* Fatal Error ******** in Sewing"));
    EXPECT_EQ(output.find("could not start"), std::string::npos) << output;
    EXPECT_EQ(apptest::occurrences(output, stopped), 1u) << output;
    EXPECT_EQ(program.endWithSigterm(), 3) << program.output();
}

} // namespace

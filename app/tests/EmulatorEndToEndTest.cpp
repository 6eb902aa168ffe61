// The real program, started as a process on a fresh machine root: it boots into "Sewing" and
// ends in order on SIGTERM, also when the request comes during the start-up; a command line or a
// folder that it cannot use is refused before the start-up. Every run lets the host choose the PC
// link's port (--pc-port 0): the default port may be taken on a test machine.
#include "app/tests/AppTestSupport.h"
#include "app/tests/EmulatorProcess.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kBye = "*********** Bye ************";

// The registered subsystems in the order of their creation, except that a subsystem comes after
// those it fetches while resolving its relations: "MSB" before "ADX", whose commands reach the bus,
// "MSB", "KIC", "PLA" and "PDO" before "MAC", whose bus client listens to the bus, whose start-up
// keys ask for the key input control, whose mode controller loads its white list and whose stitch
// counter stores at a power down, "LMS" before
// "SWC", whose length control switches the length sensor, "SPD" before "CSI", which opens its
// ports on it, "MSB" before "KIC", whose key input control listens to the bus, and "EXM" before
// "UMS", whose position controller watches the exceptions (the trace-control manager is no
// registered subsystem).
const std::vector<std::string> kSubsystemOrder = {
    "MSB", "ADX", "AUC", "CCV", "KIC", "PLA", "PDO", "MAC",           "LMS", "SWC", "ASL",
    "FFY", "MSS", "NPX", "USS", "EXM", "UMS", "MIE", "UTO",           "PFP", "TTA", "PFRTalix2",
    "QDL", "SPD", "CSI", "MGC", "PAC", "PFE", "UUI", "CUICSimKX1MGR", "UIC",
};

// The subsystems named in the system manager's calibration lines, in the order of the lines.
std::vector<std::string> calibrationOrder(const std::string& output)
{
    std::vector<std::string> names;
    const std::string prefix = "SYM/Info/Slave> ";
    const std::string step = "->doCalibrate()";
    std::size_t position = 0;
    while ((position = output.find(step, position)) != std::string::npos) {
        std::size_t start = output.rfind(prefix, position);
        if (start != std::string::npos) {
            start += prefix.size();
            names.push_back(output.substr(start, position - start));
        }
        position += step.size();
    }
    return names;
}

using apptest::EmulatorProcess;

TEST(EmulatorEndToEnd, ReachesSewingAndEndsInOrderOnSigterm)
{
    apptest::TemporaryFolder folder;
    std::string root = folder / "machine";
    // The machine's start, with its wait for a trace monitor.
    EmulatorProcess emulator({"--root", root, "--pc-port", "0", "--trace", "SYM=Info", "--monitor-wait", "2000"});
    ASSERT_TRUE(emulator.started());

    ASSERT_TRUE(emulator.waitForText(apptest::kEnteringSewing, 30s)) << emulator.output();
    EXPECT_EQ(calibrationOrder(emulator.output()), kSubsystemOrder) << "the managers in their creation order";
    for (const char* stick : {"PC_CARD", "PC_CARD/Backup", "EBY_PC_CARD"}) {
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(root) / stick))
            << stick << ": the start-up makes the memory sticks' folders on a fresh root";
    }
    emulator.signal(SIGTERM);
    auto requested = Clock::now();
    EXPECT_EQ(emulator.waitForExit(30s), 0) << emulator.output();
    EXPECT_LT(Clock::now() - requested, 10s) << "the orderly termination takes a few seconds at most";
    EXPECT_NE(emulator.output().find(kBye), std::string::npos) << emulator.output();
    EXPECT_EQ(emulator.output().find("Assertion failed"), std::string::npos) << emulator.output();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(root) / "registry" / "registry.txt"))
        << "the display switch was written to the fresh root's registry";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(root) / "work" / "ThreadOwnerData.xml"))
        << "the thread configuration of the factory data was read and copied into the working folder";
    std::ifstream log(std::filesystem::path(root) / "work" / "logData.log", std::ios::binary);
    std::string logBytes((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logBytes.find("+-*lOgSyNc*-+"), std::string::npos)
        << "the log holds the start's sync record, written out at the end";
}

TEST(EmulatorEndToEnd, AWaitForTheOutputEndsWithTheProgramAndSaysHowItEnded)
{
    // The usage text, and the program is gone: a test waiting for Sewing learns it at once.
    EmulatorProcess emulator({"--help"});
    ASSERT_TRUE(emulator.started());
    const auto begun = Clock::now();
    EXPECT_FALSE(emulator.waitForText(apptest::kEnteringSewing, 60s));
    EXPECT_LT(Clock::now() - begun, 30s) << "the wait ended with the output, not with its bound";
    EXPECT_NE(emulator.output().find("usage: kvd-emulator"), std::string::npos) << emulator.output();
    EXPECT_EQ(emulator.describeState(), "ended with status 0");
}

TEST(EmulatorEndToEnd, SigtermDuringTheStartUpStillEndsTheProgramInOrder)
{
    apptest::TemporaryFolder folder;
    EmulatorProcess emulator({"--root", folder / "machine", "--pc-port", "0"});
    ASSERT_TRUE(emulator.started());
    // The root line comes after the signal handlers are in place and before the start-up.
    ASSERT_TRUE(emulator.waitForText("machine root", 30s)) << emulator.output();
    emulator.signal(SIGTERM);
    EXPECT_EQ(emulator.waitForExit(30s), 0) << emulator.output();
    EXPECT_EQ(emulator.output().find("Assertion failed"), std::string::npos) << emulator.output();
}

TEST(EmulatorEndToEnd, RefusesAnUnknownTraceNameBeforeTouchingTheRootAndListsTheKnownOnes)
{
    apptest::TemporaryFolder folder;
    EmulatorProcess emulator(
        {"--root", folder / "machine", "--pc-port", "0", "--trace", "SYM=Info", "--trace", "NoSuchTrace=Info"});
    ASSERT_TRUE(emulator.started());
    EXPECT_EQ(emulator.waitForExit(30s), 2) << emulator.output();
    EXPECT_NE(emulator.output().find("'NoSuchTrace'"), std::string::npos) << emulator.output();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "machine")) << "no root was seeded";

    // Packages of every layer, those whose observable is made on first use, and a message class's
    // channel.
    const std::vector<std::string> listed = apptest::listedTraceNames(emulator.output());
    for (const char* name :
         {"SYM",    "THM", "TCS", "EXM", "MSB", "MSBI", "MMU",  "SERI", "PARI",     "CMDI",     "CSI",      "FSAWin32",
          "IOPMgr", "PFE", "USP", "UMS", "SWC", "MAC",  "SPDS", "MGC",  "UCSWin32", "UUIWin32", "CMsgValue"}) {
        EXPECT_EQ(std::count(listed.begin(), listed.end(), name), 1) << name << "\n" << emulator.output();
    }
}

TEST(EmulatorEndToEnd, RefusesAFolderThatIsNoMachineRoot)
{
    apptest::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "documents" / "letters");
    EmulatorProcess emulator({"--root", folder / "documents", "--pc-port", "0"});
    ASSERT_TRUE(emulator.started());
    EXPECT_EQ(emulator.waitForExit(30s), 2) << emulator.output();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "documents" / "V"));
}

} // namespace

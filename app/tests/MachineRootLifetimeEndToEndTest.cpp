// The real program and its machine root over the program's life: a second program on a root in use
// is refused at once with the running one's PC link port, and a root is free again once its program
// has ended or was killed; a root that cannot be written is refused; a root removed while the
// program runs ends it in order with one line and exit status 2, and nothing is made at its path.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/EmulatorProcess.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// A namespace of its own: the unity build puts this file beside other end-to-end tests.
namespace machinerootlifetime {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using apptest::EmulatorProcess;
using apptest::RunningProgram;

constexpr const char* kRemovedLine = " was removed while the program ran; the program ends";

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Every file and folder below the folder; none when it is not there.
std::vector<std::string> entriesBelow(const fs::path& folder)
{
    std::vector<std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        entries.push_back(fs::relative(it->path(), folder).string());
    }
    return entries;
}

TEST(MachineRootLifetimeEndToEnd, ASecondProgramIsRefusedWhileTheFirstRunsAndStartsOnceItEndedOrWasKilled)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "root";
    auto first = std::make_unique<RunningProgram>(root);
    ASSERT_TRUE(first->start(true, false));
    const std::string portFile = apptest::fileBytes(fs::path(root) / "work" / "pc-link.port");

    EmulatorProcess second({"--root", root, "--pc-port", "0"});
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.waitForExit(60s), 2) << second.output();
    const std::string refusal = "kvd-emulator: the machine root " + root +
                                " is in use by another kvd-emulator (process " + std::to_string(first->pid()) +
                                "), whose PC link listens on 127.0.0.1 port " + std::to_string(first->port()) +
                                ": end that program first, or give another root with --root DIR\n";
    EXPECT_EQ(second.output(), refusal) << "one line, before anything else";
    EXPECT_EQ(apptest::fileBytes(fs::path(root) / "work" / "pc-link.port"), portFile) << "the first one's port file";
    first->expectStillInSewing();

    // Killed: the host gives its lock back.
    first.reset();
    {
        RunningProgram after(root);
        ASSERT_TRUE(after.start(false));
        EXPECT_EQ(after.endWithSigterm(), 0) << after.output();
    }
    // Ended in order.
    RunningProgram again(root);
    ASSERT_TRUE(again.start(false));
    EXPECT_EQ(again.endWithSigterm(), 0) << again.output();
}

// A root seeded before that cannot be written any more: a read-only mount of itself (for the
// superuser, whom no permission stops, in a mount namespace of its own) or, for any other user,
// folders without the write permission. The program refuses it before it starts, and so the port
// file of the earlier run names no port of this one.
TEST(MachineRootLifetimeEndToEnd, ARootThatCannotBeWrittenIsRefusedBeforeTheStart)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "root";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
    std::ofstream(fs::path(root) / "work" / "pc-link.port") << "33343";

    std::vector<std::string> launcher;
    if (::geteuid() == 0) {
        // Status 77 when the mount is not allowed here (a container without the right to mount),
        // and unshare's own line when the namespace is not.
        launcher = {"unshare",
                    "--mount",
                    "sh",
                    "-c",
                    "mount --bind \"$0\" \"$0\" && mount -o remount,ro,bind \"$0\" \"$0\" || exit 77; exec \"$@\"",
                    root};
    } else {
        for (const char* name : {"", "V", "PC_CARD", "EBY_PC_CARD", "registry", "work"}) {
            ::chmod((fs::path(root) / name).c_str(), 0555);
        }
    }
    EmulatorProcess program({"--root", root, "--pc-port", "0"}, {}, launcher);
    ASSERT_TRUE(program.started());
    const int status = program.waitForExit(60s);
    for (const char* name : {"", "V", "PC_CARD", "EBY_PC_CARD", "registry", "work"}) {
        ::chmod((fs::path(root) / name).c_str(), 0755);
    }
    if (status == 77 || (status != 2 && program.output().find("unshare: ") != std::string::npos)) {
        GTEST_SKIP() << "a read-only mount cannot be made here (the superuser's test needs the right to mount): "
                     << program.output();
    }
    EXPECT_EQ(status, 2) << program.output();
    const std::string reason = ::geteuid() == 0 ? "/work/kvd-emulator.lock: Read-only file system)"
                                                : "/work/kvd-emulator.lock: Permission denied)";
    EXPECT_NE(program.output().find("kvd-emulator: the machine root " + root + " cannot be written (" + root + reason),
              std::string::npos)
        << program.output();
    EXPECT_EQ(program.output().find("listens"), std::string::npos) << program.output();
    EXPECT_EQ(apptest::fileBytes(fs::path(root) / "work" / "pc-link.port"), "33343");
}

// The root removed while the machine sews; then the first write into it: a copy of the screen
// (which makes the working folder if it is missing) or the change to Embroidery (which writes the
// EEPROM, and once stopped the machine as a hardware fault). One line says it, no warning or error
// follows it, the program ends in order with 2, and nothing is written at the root's path again.
TEST(MachineRootLifetimeEndToEnd, ARootRemovedWhileTheProgramRunsEndsItOnceWithStatus2)
{
    struct Case {
        const char* name;
        std::string script;
    };
    const Case cases[] = {
        {"screen copy", apptest::element("CCmdUUICopyScreen", "<FileName>\"shot.png\"</FileName>")},
        {"to Embroidery", apptest::changeRunMode("Embroidery")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::TemporaryFolder folder;
        const std::string root = folder / "root";
        RunningProgram program(root);
        ASSERT_TRUE(program.start(true, false));
        // Once the start-up has ended: the removal comes while the machine sews.
        ASSERT_TRUE(program.waitForOutput("Master> EnteringRunMode elapsed", 60s)) << program.output();
        // As rm -rf: a file the machine writes meanwhile leaves its folder, which goes at the next try.
        std::error_code removal;
        for (int attempt = 0; attempt < 100 && (fs::remove_all(root, removal), fs::exists(root)); ++attempt) {
        }
        ASSERT_FALSE(fs::exists(root)) << removal.message();
        const std::string before = program.output();
        ASSERT_TRUE(program.pc.sendCsiScript(apptest::script(c.script)));
        EXPECT_EQ(program.waitForExit(90s), 2) << program.output();
        const std::string after = program.output().substr(before.size());
        EXPECT_EQ(countOf(after, "kvd-emulator: the machine root " + root + kRemovedLine + "\n"), 1u) << after;
        EXPECT_EQ(countOf(after, "/Error/"), 0u) << after;
        EXPECT_EQ(countOf(after, "/Warning/"), 0u) << after;
        EXPECT_EQ(countOf(after, "Fatal"), 0u) << after;
        EXPECT_EQ(entriesBelow(root), std::vector<std::string>{}) << after;
        EXPECT_FALSE(fs::exists(root)) << after;
    }
}

} // namespace
} // namespace machinerootlifetime

// The start-up scripts of the real program: once the system is initialised the machine controller
// runs every script of "startupscripts.zip" on the internal drive, except the members whose name
// begins with "_", which the components run by name.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string traceScript(const std::string& text)
{
    return "<?xml version=\"1.0\"?><root><CCmdComposite><Commands><Element TYPE=\"CCmdTrace\">"
           "<Level>\"Error\"</Level><Text>\"" +
           text + "\"</Text></Element></Commands></CCmdComposite></root>";
}

TEST(StartupScriptsEndToEnd, EveryScriptOfTheArchiveRunsOnceExceptThoseRunByName)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;

    // The factory's members, and two of the test's own.
    std::vector<platest::ZipMember> members;
    const fs::path sources = fs::path(kvdtest::checkoutDir()) / "tools" / "startupscripts";
    for (const auto& entry : fs::directory_iterator(sources)) {
        members.push_back({entry.path().filename().string(), apptest::fileBytes(entry.path())});
    }
    ASSERT_FALSE(members.empty());
    members.push_back({"Scripts/Probe.xml", traceScript("start-up probe ran")});
    members.push_back({"_byname.xml", traceScript("a by-name script ran")});
    std::ofstream(fs::path(root) / "V" / "startupscripts.zip", std::ios::binary | std::ios::trunc)
        << platest::makeZip(members);

    apptest::RunningProgram program(root);
    ASSERT_TRUE(program.start());
    program.expectNextScriptRuns();
    const std::string output = program.output();
    EXPECT_EQ(apptest::occurrences(output, "start-up probe ran"), 1U) << output;
    EXPECT_EQ(output.find("a by-name script ran"), std::string::npos) << output;
    program.expectOrderlyEnd();
}

} // namespace

// The real program on a machine root used while the factory stitches had the object ids 1 and up
// in each catalogue (the same ids in "Practical", "Buttonhole", "Decorative" and "Utility"): a root
// keeps its own files and its stitch archive, so its stitches keep those ids. Each stitch a user
// picks by number is still found and selected, whether the archive holds it already or its import
// file waits under V/Import, and the pedal sews; no factory file is taken for damaged.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/SewingChecks.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using apptest::fileBytes;
using apptest::pedalTurnsTheShaft;
using apptest::RunningProgram;

const std::vector<std::string> kEarlierIdTraces{"--trace", "MSSZB2=Info", "--trace", "USC=Info",
                                                "--trace", "UICSew=Info", "--trace", "SWC=Info"};

void earlierIdsReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Gives the root's factory stitches the ids they had: the object id of each stored combination,
// its import file's name and its entry in the catalogue's child list count from 1 in each
// catalogue. The files of today's ids stay, for the first start (see below), and are listed.
::testing::AssertionResult withEarlierStitchIds(const fs::path& root, std::vector<fs::path>& today)
{
    const struct {
        const char* catalogue;
        int folder;
        int firstId;
    } catalogues[] = {{"Practical", 9, 101}, {"Buttonhole", 6, 201}, {"Decorative", 7, 301}, {"Utility", 13, 401}};
    for (const auto& c : catalogues) {
        const fs::path list = root / "V/Import" / ("INTERN_SEW_STITCHES" + std::to_string(c.folder) + ".xml");
        std::string entries = fileBytes(list);
        int stitches = 0;
        for (int id = c.firstId; fs::exists(root / "V/Import" / (c.catalogue + std::to_string(id) + ".xml")); ++id) {
            const int earlier = id - c.firstId + 1;
            const fs::path file = root / "V/Import" / (c.catalogue + std::to_string(id) + ".xml");
            std::string stitch = fileBytes(file);
            earlierIdsReplaceAll(stitch, "<ElementTreePacker ID=\"" + std::to_string(id) + "\">",
                                 "<ElementTreePacker ID=\"" + std::to_string(earlier) + "\">");
            today.push_back(file);
            std::ofstream(root / "V/Import" / (c.catalogue + std::to_string(earlier) + ".xml"),
                          std::ios::binary | std::ios::trunc)
                << stitch;
            const std::string entryId = "<ID>45 </ID>\r\n<Def>";
            const std::size_t before = entries.size();
            earlierIdsReplaceAll(entries, entryId + std::to_string(id) + " </Def>",
                                 entryId + std::to_string(earlier) + " </Def>");
            if (entries.size() >= before) {
                return ::testing::AssertionFailure() << c.catalogue << ": no entry of the id " << id;
            }
            ++stitches;
        }
        if (stitches == 0) {
            return ::testing::AssertionFailure() << c.catalogue << ": no stitch";
        }
        std::ofstream(list, std::ios::binary | std::ios::trunc) << entries;
    }
    return ::testing::AssertionSuccess();
}

TEST(EarlierStitchIdsEndToEnd, ARootWithTheEarlierStitchIdsSelectsEachStitchByItsNumberAndSews)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
    std::vector<fs::path> today;
    ASSERT_TRUE(withEarlierStitchIds(root, today));
    // The first start takes the child lists and the start stitch into the stitch archive. (The
    // files of today's ids are there for it, as a root seeded with the earlier ids had every file
    // it then delivered: a missing archive whose factory import files are not all there is taken
    // for lost.) Without those files the root is then as the earlier program left it.
    {
        RunningProgram first(root, kEarlierIdTraces);
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(first.waitForOutput("Stitch \"Straight stitch\" of \"Practical\" selected")) << first.output();
        first.expectOrderlyEnd();
        ASSERT_TRUE(fs::exists(fs::path(root) / "work/SewStitches.oba"));
        EXPECT_EQ(first.output().find("Factory file"), std::string::npos) << first.output();
    }
    for (const fs::path& file : today) {
        ASSERT_TRUE(fs::remove(file)) << file << " was taken in";
    }

    RunningProgram program(root, kEarlierIdTraces);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput("Stitch \"Straight stitch\" of \"Practical\" selected")) << program.output();
    const struct {
        int number;
        const char* selection;
    } picks[] = {{101, "Stitch \"Satin\" of \"Decorative\" selected"},
                 {51, "Stitch \"4-step buttonhole\" of \"Buttonhole\" selected"},
                 {2, "Stitch \"Zigzag\" of \"Practical\" selected"}};
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.number);
        ASSERT_TRUE(apptest::selectStitchNumber(program, pick.number, pick.selection)) << program.output();
    }
    ASSERT_NO_FATAL_FAILURE(pedalTurnsTheShaft(program));
    const std::string output = program.output();
    EXPECT_EQ(output.find("Factory file"), std::string::npos) << output;
    EXPECT_EQ(output.find("cannot be read"), std::string::npos) << output;
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace

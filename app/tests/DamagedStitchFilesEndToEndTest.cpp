// The real program on a machine root whose stitch files under V/Import were damaged before the
// machine took them in (cut, overwritten, bits flipped). A damaged factory stitch is named in an
// Error line, kept as "<name>.damaged" and replaced by its factory copy: the start stitch, so that
// the pedal sews and the next start finds nothing to mend, and a stitch selected later by its
// number. A damaged stitch of the user's, which has no factory copy, is selected by the sewing UI
// and refused by the sewing controller with an Error; the stitch loaded before stays, and the pedal
// sews it.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/FileDamage.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/SewingChecks.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using apptest::Damage;
using apptest::errorLineWith;
using apptest::fileBytes;
using apptest::lineWith;
using apptest::pedalTurnsTheShaft;
using apptest::RunningProgram;

// The traces the checks read: the pedal's sensor and the upper-shaft control (ready for the
// pedal), the sewing UI's selections, the sewing controller's loads and snapshots.
const std::vector<std::string> kStitchFileTraces{"--trace", "MSSZB2=Info", "--trace", "USC=Info",
                                                 "--trace", "UICSew=Info", "--trace", "SWC=Info"};

std::string selectionOf(const char* title)
{
    return apptest::loadedStitch(title);
}

// A machine root seeded from the factory data set as a first start seeds it: nothing taken in yet.
::testing::AssertionResult seedStitchRoot(const std::string& root)
{
    std::string error;
    if (!APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) {
        return ::testing::AssertionFailure() << error;
    }
    return ::testing::AssertionSuccess();
}

TEST(DamagedStitchFilesEndToEnd, ADamagedStartStitchIsReplacedByItsFactoryCopySoThePedalSewsAndItStaysMended)
{
    const struct {
        const char* name;
        Damage damage;
    } damages[] = {{"cut", Damage::cut}, {"garbage", Damage::garbage}, {"flipped bits", Damage::flippedBits}};
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        apptest::TemporaryFolder folder;
        const std::string root = folder / "machine";
        ASSERT_TRUE(seedStitchRoot(root));
        const fs::path stitch = fs::path(root) / "V/Import/Practical101.xml";
        apptest::damage(stitch, d.damage);
        const std::string damaged = fileBytes(stitch);
        {
            RunningProgram program(root, kStitchFileTraces);
            ASSERT_TRUE(program.start());
            ASSERT_TRUE(program.waitForOutput(selectionOf("Straight stitch"))) << program.output();
            EXPECT_TRUE(errorLineWith(program, "Factory file V/Import/Practical101.xml cannot be read: kept as "
                                               "V/Import/Practical101.xml.damaged; its factory copy is used"));
            EXPECT_EQ(fileBytes(stitch.string() + ".damaged"), damaged);
            ASSERT_NO_FATAL_FAILURE(pedalTurnsTheShaft(program));
            program.expectStillInSewing();
            program.expectOrderlyEnd();
        }
        // The factory copy was taken in: the next start reads the stored stitch.
        RunningProgram again(root, kStitchFileTraces);
        ASSERT_TRUE(again.start());
        ASSERT_TRUE(again.waitForOutput(selectionOf("Straight stitch"))) << again.output();
        EXPECT_EQ(again.output().find("Practical101.xml"), std::string::npos) << again.output();
        again.expectOrderlyEnd();
    }
}

// The user's own stitch "My stitch", number 99, of object id 9 in "Practical": its entry in the
// catalogue's child list and its file, which the factory data set does not deliver.
void addUserStitch(const fs::path& root, const std::string& file)
{
    const fs::path list = root / "V/Import/INTERN_SEW_STITCHES9.xml";
    std::string entries = fileBytes(list);
    const auto property = [](int id, int value) {
        return "<Element v=\"Parameter\">\n<ID>" + std::to_string(id) + " </ID>\n<Def>" + std::to_string(value) +
               " </Def>\n</Element>\n";
    };
    const std::string entry = "<Element v=\"CatalogEntry\">\n<Name>\"My stitch\"</Name>\n<Properties "
                              "v=\"ParameterSet\">\n<Content>\n" +
                              property(43, 99) + property(45, 9) + property(59, 4) +
                              "</Content>\n</Properties>\n</Element>\n";
    const std::size_t end = entries.find("</FolderEntries>");
    ASSERT_NE(end, std::string::npos);
    entries.insert(end, entry);
    std::ofstream(list, std::ios::binary | std::ios::trunc) << entries;
    std::ofstream(root / "V/Import/Practical9.xml", std::ios::binary | std::ios::trunc) << file;
}

TEST(DamagedStitchFilesEndToEnd, ALaterStitchIsMendedAtItsSelectionAndAUsersDamagedStitchIsRefused)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    ASSERT_TRUE(seedStitchRoot(root));
    // The user's stitch: the zigzag under the id 9, cut.
    std::string mine = fileBytes(fs::path(root) / "V/Import/Practical102.xml");
    const std::string factoryId = "<ElementTreePacker ID=\"102\">";
    const std::size_t id = mine.find(factoryId);
    ASSERT_NE(id, std::string::npos);
    mine.replace(id, factoryId.size(), "<ElementTreePacker ID=\"9\">");
    mine.resize(mine.size() / 2);
    ASSERT_NO_FATAL_FAILURE(addUserStitch(root, mine));
    const fs::path zigzag = fs::path(root) / "V/Import/Practical102.xml";
    apptest::damage(zigzag, Damage::garbage);
    const std::string damaged = fileBytes(zigzag);

    RunningProgram program(root, kStitchFileTraces);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(selectionOf("Straight stitch"))) << program.output();

    // The factory zigzag is mended as it is selected.
    ASSERT_TRUE(apptest::selectStitchNumber(program, 2, selectionOf("Zigzag"))) << program.output();
    EXPECT_TRUE(errorLineWith(program, "Factory file V/Import/Practical102.xml cannot be read: kept as "
                                       "V/Import/Practical102.xml.damaged; its factory copy is used"));
    EXPECT_EQ(fileBytes(zigzag.string() + ".damaged"), damaged);

    // The user's stitch is refused, named, and left as it is; the zigzag stays and sews.
    ASSERT_TRUE(apptest::selectStitchNumber(program, 99, "Stitch \"My stitch\" of \"Practical\" selected"))
        << program.output();
    const std::string refused = "A new combination cannot be read: it is refused, the combination loaded before stays";
    ASSERT_TRUE(program.waitForOutput(refused)) << program.output();
    EXPECT_TRUE(errorLineWith(program, refused));
    EXPECT_EQ(program.output().find(apptest::loadedStitch("My stitch")), std::string::npos) << program.output();
    EXPECT_TRUE(errorLineWith(program, "An import file cannot be read, it is not taken in: "
                                       "v:\\Import\\Practical9.xml"));
    EXPECT_EQ(fileBytes(fs::path(root) / "V/Import/Practical9.xml"), mine);
    EXPECT_FALSE(fs::exists(fs::path(root) / "V/Import/Practical9.xml.damaged"));
    ASSERT_NO_FATAL_FAILURE(pedalTurnsTheShaft(program));
    // The sewing controller's last view of the combination is still the zigzag's.
    const std::string output = program.output();
    const std::size_t snapshot = output.rfind("Snapshot-Nr:");
    ASSERT_NE(snapshot, std::string::npos) << output;
    EXPECT_NE(lineWith(output.substr(snapshot), "Snapshot-Nr:").find("Title: Zigzag"), std::string::npos)
        << lineWith(output.substr(snapshot), "Snapshot-Nr:");
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace

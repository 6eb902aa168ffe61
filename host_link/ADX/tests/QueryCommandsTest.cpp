// GetDeviceList, DirectoryRequest and FileExist answer what the storage devices hold: the known
// devices with their space, the children of one folder in the reverse of the folder's order, and
// whether the user designs hold a file; their replies nest items whose lengths add up.
#include "host_link/ADX/CCmdFileExist.h"
#include "host_link/ADX/CCmdGetDeviceList.h"
#include "host_link/ADX/CCmdGetDirectory.h"

#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/tests/DeviceCommandsTestSupport.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using adxdevtest::Items;
using adxdevtest::Outcome;

// Adds nothing to the shared fixture; it only gives the device list test a suite name of its own.
class QueryCommands : public adxdevtest::DeviceCommands {};

TEST_F(QueryCommands, TheDeviceListGivesEachDevicesSpaceAsItsSinglePrecisionValue)
{
    {
        // Runs before a device is added: an empty registry still gives a successful list with no
        // items, not a status. The block ends this command and its outcome before the devices
        // below exist.
        auto command = make<ADX::CCmdGetDeviceList>({});
        const Outcome outcome = run(*command);
        EXPECT_TRUE(outcome.executed);
        EXPECT_EQ(outcome.reply, "DeviceList()");
    }
    // The number given is the free space, and the reply shows twice that as the total: 1000 gives
    // 2000, and 2^31 gives 4294967296, which no longer fits 32 bits.
    addDevice("PC_CARD", 1000.0F);
    // 2^31 - 1 bytes is no float: the nearest one, 2^31, is listed.
    addDevice("BIG", 2147483647.0F);
    // The device cannot tell its space.
    addDevice("BLIND", -1.0F);
    addDevice("GONE", 5.0F, false);
    // The capture has to exist before the command is made: the complaint about the tag is already
    // in the text before run() is called. The unknown tag does not stop the command, which still
    // executes and succeeds.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    auto command = make<ADX::CCmdGetDeviceList>({{"X", "1"}});
    EXPECT_NE(capture.text().find("Unknown tag in GetDeviceList message: X"), std::string::npos) << capture.text();
    const Outcome outcome = run(*command);
    EXPECT_TRUE(outcome.executed);
    EXPECT_EQ(outcome.doneCalls, 1);
    EXPECT_TRUE(outcome.success);
    // The passive device (its provider is not available) is known but not listed.
    EXPECT_EQ(outcome.reply, "DeviceList("
                             "Device(Name=PC_CARD, Available=true, FreeSpace=1000, TotalSpace=2000), "
                             "Device(Name=BIG, Available=true, FreeSpace=2147483648, TotalSpace=4294967296), "
                             "Device(Name=BLIND, Available=false, FreeSpace=0, TotalSpace=0))");
}

TEST(CCmdGetDeviceList, SpaceTextHasNoDecimalsAndClampsNegativeValues)
{
    // The value goes in as a float, so the expected text is that of the nearest float, not of the
    // literal as typed.
    struct Case {
        float bytes;
        const char* text;
    };
    // 1.6 gives 2, so the text is rounded, not cut off. -0.5 must give "0", where plain formatting
    // without decimals would print "-0". 16777217 is 2^24 + 1, which a float cannot hold, so
    // 16777216 is what arrives. 3.0e9 is beyond a signed 32-bit integer and 1.0e20 beyond an
    // unsigned 64-bit one, so a detour through either type would break these rows.
    const Case cases[] = {{-1.0F, "0"},
                          {-0.5F, "0"},
                          {0.0F, "0"},
                          {0.4F, "0"},
                          {1.6F, "2"},
                          {16777217.0F, "16777216"},
                          {3.0e9F, "3000000000"},
                          {1.0e20F, "100000002004087734272"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ADX::CCmdGetDeviceList::spaceText(c.bytes), c.text);
    }
}

// The order of creation, the flags and the sizes set here are spelled out again in the expected
// replies, so a change to the tree has to be carried over to root and inA in the test.
class DirectoryRequest : public adxdevtest::DeviceCommands {
protected:
    void SetUp() override
    {
        // This override replaces the inherited SetUp(), so the base part runs only because it is
        // called here, ahead of the first addDevice().
        DeviceCommands::SetUp();
        // The root: folders A (read-only) and B, entries x (read-only) and y of the largest size;
        // A holds FLOWER.EXP and the folder SUB.
        const PCC::CatalogFolderPtr card = addDevice("PC_CARD");
        const PCC::CatalogFolderPtr a = card->getFactory()->createFolder("A");
        // The flag belongs to A alone: children can still be created in it afterwards, and SUB and
        // FLOWER.EXP are listed with ReadOnly=false.
        a->setReadOnly(true);
        a->getFactory()->createEntry("FLOWER.EXP")->setSize(1234);
        a->getFactory()->createFolder("SUB");
        card->getFactory()->createFolder("B");
        card->getFactory()->createEntry("x")->setReadOnly(true);
        // -1 comes back as 4294967295, its value read as unsigned 32 bits (2^32 - 1). The entry x
        // gets no size and is listed with 0.
        card->getFactory()->createEntry("y")->setSize(-1);
        addDevice("GONE", 1000.0F, false);
    }
};

TEST_F(DirectoryRequest, ListsTheFoldersThenTheFilesInTheReverseOfTheFoldersOrder)
{
    // A and x were created first and so come last in their groups. The "." item closes the folders
    // and carries the flag of the listed folder itself: false here, true for A.
    const std::string root = "DirectoryInfo(Directory(Name=B, ReadOnly=false), Directory(Name=A, ReadOnly=true), "
                             "Directory(Name=., ReadOnly=false), "
                             "File(Name=y, Size=4294967295, Type=unknown, ReadOnly=false), "
                             "File(Name=x, Size=0, Type=unknown, ReadOnly=true))";
    const std::string inA = "DirectoryInfo(Directory(Name=SUB, ReadOnly=false), Directory(Name=., ReadOnly=true), "
                            "File(Name=FLOWER.EXP, Size=1234, Type=design, ReadOnly=false))";
    // reply only points into root and inA, so both strings have to stay alive and unchanged while
    // the cases are used.
    struct Case {
        Items items;
        const char* reply;
    };
    // Slashes and backslashes both separate, and doubled or trailing ones are ignored. Message 20
    // answers a first component that matches no known device, its case included, or a missing
    // path; 17 answers a known device whose folder cannot be reached, which covers the unavailable
    // GONE.
    const Case cases[] = {
        {{{"Path", "PC_CARD"}}, root.c_str()},
        {{{"Path", "PC_CARD/"}}, root.c_str()},
        {{{"Other", "1"}, {"Path", "PC_CARD\\A"}}, inA.c_str()},
        {{{"Path", "PC_CARD//A/"}}, inA.c_str()},
        {{{"Path", "PC_CARD/A/SUB"}}, "DirectoryInfo(Directory(Name=., ReadOnly=false))"},
        // Folder names match exactly; an entry is no folder.
        {{{"Path", "PC_CARD/a"}}, "Status(Result=false, Message=17)"},
        {{{"Path", "PC_CARD/NOPE"}}, "Status(Result=false, Message=17)"},
        {{{"Path", "PC_CARD/x"}}, "Status(Result=false, Message=17)"},
        {{{"Path", "PC_CARD/A/SUB/NOPE"}}, "Status(Result=false, Message=17)"},
        {{{"Path", "PC_CARD/.."}}, "Status(Result=false, Message=17)"},
        {{{"Path", "GONE/A"}}, "Status(Result=false, Message=17)"},
        {{{"Path", "NODEV/A"}}, "Status(Result=false, Message=20)"},
        {{{"Path", "pc_card"}}, "Status(Result=false, Message=20)"},
        {{}, "Status(Result=false, Message=20)"},
    };
    for (const Case& c : cases) {
        // The last item is the path in each case that has items, so it labels the trace; back()
        // needs an element, hence the check for the empty case.
        SCOPED_TRACE(c.items.empty() ? std::string("no tag") : c.items.back().second);
        auto command = make<ADX::CCmdGetDirectory>(c.items);
        const Outcome outcome = run(*command);
        EXPECT_TRUE(outcome.executed);
        EXPECT_EQ(outcome.doneCalls, 1);
        // The expected success is read from the reply's first letter: "DirectoryInfo" starts with
        // D, "Status" does not. A new case with another kind of reply has to fit this.
        EXPECT_EQ(outcome.success, c.reply[0] == 'D');
        EXPECT_EQ(outcome.reply, c.reply);
        // Every call builds the reply anew.
        EXPECT_EQ(adxdevtest::describe(command->getReply()), c.reply);
    }
}

class FileExist : public adxdevtest::DeviceCommands {
protected:
    // As a member it is constructed before SetUp() and destroyed after TearDown(), so the file
    // root is there for the whole test.
    fsatest::MachineFilesRoot m_files{"kvd-adx-exist"};
};

TEST_F(FileExist, LooksOnlyIntoTheUserDesignsForTheLastComponentUpperCased)
{
    m_files.put("V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/flower.exp", "design");
    // b.exp exists both as a file and, below, as a catalogue entry, so the FileFound=false
    // expected for it can only come from the device it is on.
    m_files.put("PC_CARD/A/b.exp", "design");
    addDevice("EmbroideryUserDesigns");
    const PCC::CatalogFolderPtr card = addDevice("PC_CARD");
    card->getFactory()->createFolder("A")->getFactory()->createEntry("b.exp");
    addDevice("GONE", 1000.0F, false);
    struct Case {
        Items items;
        const char* reply;
    };
    // The reply's name is rebuilt from the path: separators become single slashes, the last
    // component is upper-cased, and device and folders keep their case. flower.exp was stored in
    // lower case and is still found as FLOWER.EXP. Without a path both parts are empty, which
    // leaves "/".
    const Case cases[] = {
        {{{"Path", "EmbroideryUserDesigns/flower.exp"}},
         "FileExistResult(FileName=EmbroideryUserDesigns/FLOWER.EXP, FileFound=true)"},
        // The folder path is not walked; "FileName" does not name the file looked for.
        {{{"FileName", "rose.exp"}, {"Path", "EmbroideryUserDesigns\\\\Any\\\\Flower.Exp"}},
         "FileExistResult(FileName=EmbroideryUserDesigns/Any/FLOWER.EXP, FileFound=true)"},
        {{{"Path", "EmbroideryUserDesigns/rose.exp"}},
         "FileExistResult(FileName=EmbroideryUserDesigns/ROSE.EXP, FileFound=false)"},
        {{{"Path", "PC_CARD/A/b.exp"}}, "FileExistResult(FileName=PC_CARD/A/B.EXP, FileFound=false)"},
        {{{"Path", "NODEV/flower.exp"}}, "FileExistResult(FileName=NODEV/FLOWER.EXP, FileFound=false)"},
        {{{"Path", "GONE/flower.exp"}}, "FileExistResult(FileName=GONE/FLOWER.EXP, FileFound=false)"},
        // The user designs' folder lists itself and its parent as "." and "..": no file has such
        // a name.
        {{{"Path", "EmbroideryUserDesigns/.."}}, "FileExistResult(FileName=EmbroideryUserDesigns/.., FileFound=false)"},
        {{{"Path", "EmbroideryUserDesigns/."}}, "FileExistResult(FileName=EmbroideryUserDesigns/., FileFound=false)"},
        {{{"FileName", "flower.exp"}}, "FileExistResult(FileName=/, FileFound=false)"},
        {{}, "FileExistResult(FileName=/, FileFound=false)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.empty() ? std::string("no tag") : c.items.back().second);
        auto command = make<ADX::CCmdFileExist>(c.items, nullptr);
        const Outcome outcome = run(*command);
        EXPECT_EQ(outcome.reply, c.reply);
        // The reply is compared in every case, the number of done calls only for a command that
        // reports it was executed.
        if (outcome.executed) {
            EXPECT_EQ(outcome.doneCalls, 1);
        }
    }
}

} // namespace

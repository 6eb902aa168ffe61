// The host-folder device: its catalog lists the host folder (in designs mode the designs with
// their colour files), its requests change the host folder and answer once each, names that
// clients give must be plain, no request reaches a file outside the device's folder, and a folder
// beyond the bound of children is listed in part.
#include "persistence/SDDWin32/tests/Win32FsDeviceTestSupport.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "persistence/SDD/CCatalogEntryFinder.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDWin32/CWin32DeviceReader.h"
#include "persistence/SDDWin32/CWin32FsNodeFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using hostdevtest::CKeepingClient;
using hostdevtest::DevicePtr;
using pcctest::longProperty;
using Names = std::vector<std::string>;

// Property under which a design carries the bytes of its .inf side file. The thumbnail made from
// the .bmp side file is read under 44 in the tests below.
constexpr std::uint16_t kFsColourInformation = 79;

// Each call makes a set of its own, so one request cannot see the properties of another. A request
// "without properties" is a null SharedParamSetPtr, not a set made here.
SDDI::SharedParamSetPtr propertiesOf(const std::vector<PARI::ParameterPtr>& parameters)
{
    SDDI::SharedParamSetPtr set(new SDDI::CSharedParamSet);
    for (const PARI::ParameterPtr& parameter : parameters) {
        set->addParameter(parameter);
    }
    return set;
}

// A rename has no request of its own: it is a changeCatalogEntry whose property set holds the node
// name. Any other property in that call changes the catalog node and leaves the host file's name
// alone.
PARI::ParameterPtr nameProperty(const std::string& name)
{
    return PARI::ParameterPtr(new PARI::CParameter(PCC::kPropertyNodeName, PARI::VariantPtr(new PARI::CVariant(name))));
}

// Gives the tests of this file a fixture type of their own while keeping the helpers of the shared
// one. Paths given to put, host and exists start with the device's folder, as in
// "PC_CARD/sub/x.xml", and namesIn marks a folder with a trailing slash.
class HostFolderDevice : public hostdevtest::HostFolderDevice {};

TEST_F(HostFolderDevice, DesignsModeListsOnlyDesignsAndFoldersWhileOtherDevicesListEverything)
{
    // Both device folders get the same content, so that the missing c.txt in the first listing can
    // come from the designs mode alone.
    for (const char* stick : {"EBY_PC_CARD", "PC_CARD"}) {
        const std::string folder = stick;
        put(folder + "/a.exp", "design");
        put(folder + "/b.DST", "design");
        put(folder + "/c.txt", "text");
        std::filesystem::create_directories(host(folder + "/d"));
        put(folder + "/d/inner.exp", "design");
    }
    const DevicePtr designs(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true));
    const PCC::CatalogFolderPtr designsRoot = open(designs);
    EXPECT_EQ(designsRoot->getNodeName(), "\\");
    // The root has no parent, which is how code that walks upwards knows where to stop.
    EXPECT_TRUE(designsRoot->getParent().isNull());
    EXPECT_EQ(namesIn(designsRoot), (Names{"a.exp", "b.DST", "d/"}));
    EXPECT_EQ(namesIn(folderIn(designsRoot, "d")), (Names{"inner.exp"}));

    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    // Files and folders are listed in one order that ignores case: "b.DST" comes before "Backup/"
    // because the dot sorts before the letter "a". "Backup/" is there without being put by this
    // test, so every full listing of the stick has to expect it.
    EXPECT_EQ(namesIn(open(stick)), (Names{"a.exp", "b.DST", "Backup/", "c.txt", "d/"}));
    // A device may start at a sub-folder of another device's folder. The file is put after the
    // device is made and before it is opened, so the listing must come from the host and not from
    // the constructor.
    const DevicePtr backup(new SDDWin32::CWin32FsDevice("PC_CARD/Backup", false));
    put("PC_CARD/Backup/settings.xml", "<root/>");
    EXPECT_EQ(namesIn(open(backup)), (Names{"settings.xml"}));
}

// Positions start at 1, are counted separately in each folder and follow the listed order. A file
// that is not listed takes no number, or the numbers would no longer match what a user sees.
TEST_F(HostFolderDevice, EveryListedNodeCarriesItsPositionByNameSoThatANumberFindsADesign)
{
    put("EBY_PC_CARD/Tulip.exp", "design");
    put("EBY_PC_CARD/aster.DST", "design");
    put("EBY_PC_CARD/Aster.inf", "colours");
    std::filesystem::create_directories(host("EBY_PC_CARD/Motifs"));
    put("EBY_PC_CARD/Motifs/rose.exp", "design");
    const DevicePtr designs(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true));
    const PCC::CatalogFolderPtr root = open(designs);
    // A property without a value gives -1, which no expected position equals, so the case fails
    // with a readable number instead of following a null pointer.
    const auto position = [](const PCC::CatalogNodePtr& node) {
        const PARI::VariantConstPtr value =
            node->getProperty(PCC::kPropertyNodeIndex)->getValue(PARI::CParameter::eDefaultLayer, false);
        return value.isNull() ? -1 : value->getLong();
    };
    struct Case {
        const char* name;
        std::int32_t position;
    };
    // The order ignores case: a plain byte order would put "Motifs" and "Tulip.exp" before
    // "aster.DST". "Aster.inf" sorts between the first two but is a side file, so "Motifs" gets 2
    // and not 3.
    const Case cases[] = {{"aster.DST", 1}, {"Motifs", 2}, {"Tulip.exp", 3}};
    PCC::CCatalogFolder::NodeList children;
    root->getChildren(PCC::kAllProperties, true, children);
    // This has to stop the test when the counts differ, because the loop below uses the index of a
    // child for the table of cases too.
    ASSERT_EQ(children.size(), std::size(cases));
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(children[i]->getNodeName(), cases[i].name);
        EXPECT_EQ(position(children[i]), cases[i].position);
    }
    const PCC::CatalogEntryPtr rose = entryIn(folderIn(root, "Motifs"), "rose.exp");
    ASSERT_FALSE(rose.isNull());
    EXPECT_EQ(position(PCC::CatalogNodePtr(rose.get())), 1) << "counted in its own folder";
}

TEST_F(HostFolderDevice, ADesignCarriesTheBytesOfItsSideFilesWhenTheyAreAskedFor)
{
    put("EBY_PC_CARD/heart.exp", "design");
    put("EBY_PC_CARD/HEART.INF", "colours");
    put("EBY_PC_CARD/heart.bmp", "BM");
    put("EBY_PC_CARD/rose.exp", "design");
    put("EBY_PC_CARD/lily.exp", "design");
    put("EBY_PC_CARD/lily.inf", "");
    const DevicePtr designs(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true));
    const PCC::CatalogFolderPtr root = open(designs);
    // An absent property gives nullopt, which stays distinct from a property that holds zero
    // bytes. The empty lily.inf must end in the first of these.
    const auto bytesOf = [](const PCC::CatalogEntryPtr& entry, std::uint16_t id) -> std::optional<std::string> {
        if (!entry->hasProperty(id)) {
            return std::nullopt;
        }
        const BTI::CByteArray& bytes =
            entry->getProperty(id)->getValue(PARI::CParameter::eTemporaryLayer, true)->getByteArray();
        // Pointer and size are passed together because the bytes may contain zeros, at which a
        // string made from the pointer alone would end.
        return std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
    };
    struct Case {
        const char* entry;
        std::optional<std::string> colours;
        // The thumbnail is not the bare file: the property holds the letters "bmp" followed by the
        // file's bytes, so a heart.bmp containing "BM" gives "bmpBM".
        std::optional<std::string> thumbnail;
    };
    // A side file is found whatever the case of its name; an empty one gives nothing.
    const Case cases[] = {{"heart.exp", "colours", "bmpBM"},
                          {"rose.exp", std::nullopt, std::nullopt},
                          {"lily.exp", std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const PCC::CatalogEntryPtr entry = entryIn(root, c.entry);
        ASSERT_FALSE(entry.isNull());
        EXPECT_EQ(bytesOf(entry, kFsColourInformation), c.colours);
        EXPECT_EQ(bytesOf(entry, 44), c.thumbnail);
    }
    // All properties at once: both side files of a design listed before they were asked for.
    const PCC::CatalogEntryPtr heart = entryIn(root, "heart.exp");
    PARI::CReadParamSet all;
    // The entry comes from a new listing and has not been asked for a single property yet.
    // Collecting everything must therefore find the side files by itself and cannot lean on the
    // earlier calls of bytesOf.
    heart->getProperties(all);
    EXPECT_TRUE(all.contains(kFsColourInformation));
    EXPECT_TRUE(all.contains(44));
    // A side file gone since the listing is not there to read: the design carries no colours.
    const PCC::CatalogEntryPtr listedRose = entryIn(root, "rose.exp");
    // The file appears after listedRose was made. Whether a design has a side file is settled by
    // the listing, so the old node keeps saying no and a node listed afterwards says yes.
    put("EBY_PC_CARD/ROSE.inf", "late");
    EXPECT_FALSE(listedRose->hasProperty(kFsColourInformation)) << "the listing found no side file";
    EXPECT_EQ(bytesOf(entryIn(root, "rose.exp"), kFsColourInformation), "late") << "a new listing finds it";
}

// Sizes from 4 GiB upwards wrap around instead of being clamped or refused. Callers that need the
// true length of such a file cannot take it from the entry.
TEST_F(HostFolderDevice, EntriesCarryTheLow32BitsOfTheirHostFilesSize)
{
    put("PC_CARD/empty.txt", "");
    put("PC_CARD/six.txt", "123456");
    put("EBY_PC_CARD/rose.exp", "0123456789");
    // The six bytes of the colour file must not be added to the design: rose.exp is expected at
    // 10, not 16.
    put("EBY_PC_CARD/rose.inf", "colour");
    // Sparse host files: no disk space is used for the sizes past 32 bits.
    put("PC_CARD/huge.dst", "");
    // The largest size that 32 bits can hold, which must come through unchanged.
    std::filesystem::resize_file(host("PC_CARD/huge.dst"), 0xFFFFFFFFULL);
    put("PC_CARD/wrapped.dst", "");
    // This is 2 to the power of 32 plus 5, so the low 32 bits leave 5.
    std::filesystem::resize_file(host("PC_CARD/wrapped.dst"), 0x100000005ULL);
    struct Case {
        const char* device;
        bool designsMode;
        const char* entry;
        std::uint32_t size;
    };
    const Case cases[] = {{"PC_CARD", false, "empty.txt", 0},
                          {"PC_CARD", false, "six.txt", 6},
                          {"PC_CARD", false, "huge.dst", 0xFFFFFFFFU},
                          {"PC_CARD", false, "wrapped.dst", 5},
                          {"EBY_PC_CARD", true, "rose.exp", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const DevicePtr device(new SDDWin32::CWin32FsDevice(c.device, c.designsMode));
        const PCC::CatalogEntryPtr entry = entryIn(open(device), c.entry);
        ASSERT_FALSE(entry.isNull());
        // The cast compares the bits as an unsigned number, so huge.dst matches 4294967295 whether
        // or not getSize returns a signed type.
        EXPECT_EQ(static_cast<std::uint32_t>(entry->getSize()), c.size);
    }
}

// The property holds at most 65535 bytes. A longer colour file is left out as a whole, with a
// warning, rather than cut, since a shortened one would look like valid colours.
TEST_F(HostFolderDevice, ADesignCarriesItsColourFileUpToTheLongestThePropertyHolds)
{
    struct Case {
        const char* design;
        int colourBytes; // -1: no colour file
        bool property;
    };
    // The table sits on the edges: no file and an empty file both give no property, 1 and 65535
    // bytes are carried in full, and 65536 is the first length refused. The upper and lower case
    // endings show that the design's extension is matched without regard to case.
    const Case cases[] = {
        {"a.exp", 300, true}, {"b.DST", 1, true},     {"c.exp", -1, false},
        {"d.exp", 0, false},  {"e.dst", 65535, true}, {"f.exp", 65536, false},
    };
    for (const Case& c : cases) {
        put(std::string("EBY_PC_CARD/") + c.design, "design");
        // A length of 0 still writes a file, an empty one, while -1 writes none. The two cases
        // must end alike although the host folder differs.
        if (c.colourBytes >= 0) {
            std::string bytes(static_cast<std::size_t>(c.colourBytes), '\0');
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                // The pattern starts 1, 8, 15 and, taken modulo 256, repeats only after 256 bytes,
                // because 7 and 256 share no factor. Content that is shifted by a few bytes
                // therefore does not compare equal. The check below computes the same formula, so
                // both must change together.
                bytes[i] = static_cast<char>(i * 7 + 1);
            }
            std::string name = c.design;
            // Drops the three letters after the dot and keeps the dot itself: "b.DST" becomes "b."
            // and then "b.inf".
            put("EBY_PC_CARD/" + name.substr(0, name.size() - 3) + "inf", bytes);
        }
    }
    // The capture begins before the folder is opened, so the warning is caught whether the colour
    // file is read during the listing or when the property is asked for.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const DevicePtr designs(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true));
    const PCC::CatalogFolderPtr root = open(designs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        const PCC::CatalogEntryPtr entry = entryIn(root, c.design);
        ASSERT_FALSE(entry.isNull());
        ASSERT_EQ(entry->hasProperty(kFsColourInformation), c.property);
        if (!c.property) {
            continue;
        }
        const PARI::VariantConstPtr value =
            entry->getProperty(kFsColourInformation)->getValue(PARI::CParameter::eDefaultLayer, false);
        ASSERT_FALSE(value.isNull());
        ASSERT_TRUE(value->isByteArray());
        const BTI::CByteArray& bytes = value->getByteArray();
        // The length has to be right before the loop reads that many bytes through the raw
        // pointer.
        ASSERT_EQ(bytes.getSize(), c.colourBytes);
        for (int i = 0; i < c.colourBytes; ++i) {
            // Stops at the first wrong byte, since a shifted array of 65535 bytes would otherwise
            // report nearly every one of them.
            ASSERT_EQ(bytes.getData()[i], static_cast<std::uint8_t>(i * 7 + 1)) << i;
        }
    }
    // Checks that a warning was traced, not its text or how often it came.
    EXPECT_NE(capture.text().find("SDDWin32/Warning"), std::string::npos) << "the refused colour file";
}

TEST_F(HostFolderDevice, AMissingFolderFailsToOpenButTheDeviceStillAnswersItsSpace)
{
    std::filesystem::remove_all(host("EBY_PC_CARD"));
    const DevicePtr designs(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true));
    // Availability does not depend on the folder being there; a client learns of the missing
    // folder from the answer to openCatalog.
    EXPECT_TRUE(designs->isAvailable());
    CKeepingClient client;
    designs->openCatalog(&client);
    EXPECT_EQ(client.take(), "error");
    // The exact figures depend on the host's disk, so only their order is checked: free space lies
    // between 0 and the total, and the total is above 0 and no more than the stick's capacity.
    EXPECT_GT(designs->getTotalSpace(), 0.0F);
    EXPECT_LE(designs->getTotalSpace(), static_cast<float>(SDDWin32::CWin32FsDevice::kStickCapacity));
    EXPECT_GE(designs->getTotalSpace(), designs->getFreeSpace());
    EXPECT_GE(designs->getFreeSpace(), 0.0F);
}

TEST_F(HostFolderDevice, AStickOffersItsCapacityLessItsFilesAndTheDisksReserve)
{
    put("PC_CARD/a.txt", std::string(300, 'a'));
    put("PC_CARD/Backup/b.bin", std::string(200, 'b'));
    put("PC_CARD/deep/er/c.bin", std::string(100, 'c'));
    put("EBY_PC_CARD/rose.exp", std::string(4000, 'r'));
    // The figures below hold only if the capacity of 1000 bytes, and not the disk, is the tighter
    // limit. The margin of 2000 bytes above the reserve keeps it so, and a fuller disk skips the
    // test instead of failing it.
    const float disk = DevicePtr(new SDDWin32::CWin32FsDevice("PC_CARD", false))->getFreeDiskSpace();
    if (disk < static_cast<float>(SDDWin32::CWin32FsDevice::kHostReserve) + 2000.0F) {
        GTEST_SKIP() << "the host's disk is too full for the figures";
    }
    // The third argument names the folder whose files are counted and the fourth the capacity in
    // bytes. The stick holds 300 + 200 + 100 = 600 bytes at three depths, which leaves 400 of
    // 1000. The backup device lists its own sub-folder but counts from "PC_CARD", so it arrives at
    // the same 400.
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false, "PC_CARD", 1000));
    const DevicePtr backup(new SDDWin32::CWin32FsDevice("PC_CARD/Backup", false, "PC_CARD", 1000));
    const DevicePtr designs(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true, "EBY_PC_CARD", 1000));
    EXPECT_EQ(stick->getTotalSpace(), 1000.0F);
    EXPECT_EQ(stick->getFreeSpace(), 400.0F) << "every file below the stick's folder counts";
    EXPECT_EQ(backup->getFreeSpace(), 400.0F) << "the backup folder shares its stick";
    // 1000 less 4000 must stop at 0: a negative amount, or one wrapped around in unsigned
    // arithmetic, would mislead whoever checks for room before writing.
    EXPECT_EQ(designs->getFreeSpace(), 0.0F) << "a stick fuller than its capacity has no room";
    // A link's target is no file of the stick.
    std::filesystem::create_symlink(host("EBY_PC_CARD/rose.exp"), host("PC_CARD/link.exp"));
    // Following the link would count the 4000 bytes of its target as well, making 4600 in all and
    // dropping the free space from 400 to 0.
    EXPECT_EQ(stick->getFreeSpace(), 400.0F);
    // A full disk leaves the reserve to the machine's own files.
    const DevicePtr large(new SDDWin32::CWin32FsDevice("PC_CARD", false, "PC_CARD", UINT64_MAX / 2));
    // With a capacity of half the 64-bit range the disk becomes the limit, so the free space must
    // be what the disk has left less the reserve.
    const float reserve = static_cast<float>(SDDWin32::CWin32FsDevice::kHostReserve);
    EXPECT_LE(large->getFreeSpace(), large->getFreeDiskSpace() - reserve + 1e6F) << "1 MB for other writers";
}

// createCatalogEntry makes a node in memory and leaves the host folder alone; the file comes into
// being through the writer. A client that creates an entry and never writes it leaves nothing
// behind.
TEST_F(HostFolderDevice, ANewEntryHasNoFileAndIsListedOnlyOnceAWriterMadeIt)
{
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    const PCC::CatalogFolderPtr root = open(stick);
    CKeepingClient client;
    stick->createCatalogEntry("new.xml", propertiesOf({longProperty(45, 3)}), root, &client);
    ASSERT_EQ(client.take(), "entry");
    EXPECT_EQ(client.entry->getNodeName(), "new.xml");
    EXPECT_EQ(client.entry->getParent().get(), root.get());
    EXPECT_FALSE(exists("PC_CARD/new.xml"));
    // The listing reads the host folder, so the node just made, although it names root as its
    // parent, is not among the children.
    EXPECT_EQ(namesIn(root), (Names{"Backup/"}));

    stick->openCatalogEntryWriter(client.entry, &client);
    ASSERT_EQ(client.take(), "writer");
    PARI::CRwParamSet object;
    object.addParameter(longProperty(45, 3));
    EXPECT_TRUE(client.writer->writeObject(object));
    // The client still holds the writer here, so the file has to be in place once writeObject has
    // returned and not only when the writer is released.
    EXPECT_EQ(namesIn(root), (Names{"Backup/", "new.xml"}));
}

TEST_F(HostFolderDevice, FoldersAreMadeAndOnlyEmptyOnesRemoved)
{
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    const PCC::CatalogFolderPtr root = open(stick);
    CKeepingClient client;
    stick->createCatalogFolder("designs", root, &client);
    ASSERT_EQ(client.take(), "folder");
    EXPECT_TRUE(std::filesystem::is_directory(host("PC_CARD/designs")));
    // Kept in a variable of its own because the next folder answer overwrites client.folder.
    const PCC::CatalogFolderPtr designs = client.folder;
    stick->createCatalogFolder("designs", root, &client);
    EXPECT_EQ(client.take(), "error") << "it exists";

    stick->createCatalogFolder("inner", designs, &client);
    ASSERT_EQ(client.take(), "folder");
    EXPECT_TRUE(std::filesystem::is_directory(host("PC_CARD/designs/inner")));
    put("PC_CARD/designs/inner/keep.txt", "x");

    // A folder is deleted by its name within its parent. The request must not remove anything
    // recursively: the file inside is still there after the error.
    stick->deleteCatalogFolder("inner", designs, &client);
    EXPECT_EQ(client.take(), "error") << "not empty";
    EXPECT_TRUE(exists("PC_CARD/designs/inner/keep.txt"));
    // The file is removed on the host without the device being told. The same request then
    // succeeds, so whether a folder is empty is decided when the request is made and not from an
    // earlier listing.
    std::filesystem::remove(host("PC_CARD/designs/inner/keep.txt"));
    stick->deleteCatalogFolder("inner", designs, &client);
    ASSERT_EQ(client.take(), "folder");
    // The answer carries the parent, and it is the very node the client passed in, not a new one
    // for the same folder.
    EXPECT_EQ(client.folder.get(), designs.get());
    EXPECT_FALSE(exists("PC_CARD/designs/inner"));
    stick->deleteCatalogFolder("inner", designs, &client);
    EXPECT_EQ(client.take(), "error") << "gone";
}

TEST_F(HostFolderDevice, AFailedDeleteLeavesTheListingReadingTheFolder)
{
    put("PC_CARD/old.txt", "x");
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    const PCC::CatalogFolderPtr root = open(stick);
    CKeepingClient client;
    stick->deleteCatalogEntry("missing.txt", root, &client);
    EXPECT_EQ(client.take(), "error");
    // Put on the host after the failed request. If that failure left the folder with a kept list
    // of children, later.txt would be missing from the next listing.
    put("PC_CARD/later.txt", "x");
    EXPECT_EQ(namesIn(root), (Names{"Backup/", "later.txt", "old.txt"}));
    stick->deleteCatalogEntry("old.txt", root, &client);
    // Deleting an entry answers "success" without a node, unlike deleting a folder, which answers
    // with the parent.
    EXPECT_EQ(client.take(), "success");
    EXPECT_FALSE(exists("PC_CARD/old.txt"));
    EXPECT_EQ(namesIn(root), (Names{"Backup/", "later.txt"}));
}

TEST_F(HostFolderDevice, ARenameRenamesTheHostFileAndADesignsSideFiles)
{
    put("EBY_PC_CARD/sub/rose.exp", "design");
    put("EBY_PC_CARD/sub/rose.inf", "colours");
    put("EBY_PC_CARD/sub/rose.bmp", "BM-picture");
    put("EBY_PC_CARD/sub/lily.exp", "other");
    const DevicePtr designs(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true));
    const PCC::CatalogFolderPtr sub = folderIn(open(designs), "sub");
    const PCC::CatalogEntryPtr rose = entryIn(sub, "rose.exp");
    // Makes sure that the thumbnail is found under the old name; otherwise its presence after the
    // rename would prove little.
    ASSERT_TRUE(rose->hasProperty(44));
    CKeepingClient client;

    // Refused, and nothing changes: a rename that would also discard the content, a name that is
    // taken, a name that is not plain, a name the folder would not list (the design would vanish
    // and leave its side files behind).
    for (const char* name : {"TULIP.EXP", "lily.exp", "../TULIP.EXP", "ROSE.INF", "TULIP", "TULIP.TXT"}) {
        SCOPED_TRACE(name);
        // "TULIP.EXP" is plain, free and a design's name, so the discard flag is the one reason to
        // refuse it. The other names are sent without the flag and must fail on the name alone.
        const bool discard = std::string(name) == "TULIP.EXP";
        designs->changeCatalogEntry(entryIn(sub, "rose.exp"), propertiesOf({nameProperty(name)}), discard, &client);
        EXPECT_EQ(client.take(), "error");
        EXPECT_TRUE(exists("EBY_PC_CARD/sub/rose.exp"));
        EXPECT_TRUE(exists("EBY_PC_CARD/sub/rose.inf"));
        // Listing again after every refusal shows that no half-done rename left a second name or
        // took the first one away.
        EXPECT_EQ(namesIn(sub), (Names{"lily.exp", "rose.exp"}));
    }

    // The same name that was refused with the discard flag now passes without it.
    designs->changeCatalogEntry(entryIn(sub, "rose.exp"), propertiesOf({nameProperty("TULIP.EXP")}), false, &client);
    ASSERT_EQ(client.take(), "entry");
    EXPECT_EQ(client.entry->getNodeName(), "TULIP.EXP");
    EXPECT_FALSE(exists("EBY_PC_CARD/sub/rose.exp"));
    EXPECT_FALSE(exists("EBY_PC_CARD/sub/rose.inf"));
    EXPECT_FALSE(exists("EBY_PC_CARD/sub/rose.bmp"));
    EXPECT_EQ(namesIn(sub), (Names{"lily.exp", "TULIP.EXP"}));
    // The side files came along: the renamed design keeps its colours and its thumbnail.
    const PCC::CatalogEntryPtr tulip = entryIn(sub, "TULIP.EXP");
    EXPECT_TRUE(tulip->hasProperty(kFsColourInformation));
    ASSERT_TRUE(tulip->hasProperty(44));
    // The rename must carry the content and not just the name: the prefix "bmp" followed by the
    // ten bytes of the old rose.bmp.
    const PARI::VariantConstPtr thumbnail = tulip->getProperty(44)->getValue(PARI::CParameter::eTemporaryLayer, true);
    const BTI::CByteArray& bytes = thumbnail->getByteArray();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize()), "bmpBM-picture");

    // Without designs mode a file's name is all there is to rename.
    put("PC_CARD/notes.txt", "text");
    put("PC_CARD/notes.inf", "not a side file");
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    const PCC::CatalogFolderPtr root = open(stick);
    // The extension changes here as well, from .txt to .EXP. Designs mode refuses names that it
    // would not list, but this device lists every plain name, so the change is allowed, and
    // notes.inf stays where it is.
    stick->changeCatalogEntry(entryIn(root, "notes.txt"), propertiesOf({nameProperty("NOTES.EXP")}), false, &client);
    ASSERT_EQ(client.take(), "entry");
    EXPECT_TRUE(exists("PC_CARD/NOTES.EXP"));
    EXPECT_TRUE(exists("PC_CARD/notes.inf"));
}

TEST_F(HostFolderDevice, PropertiesLiveInTheCatalogOnlyAndDiscardDeletesTheFile)
{
    put("EBY_PC_CARD/sub/rose.exp", "design");
    put("EBY_PC_CARD/sub/rose.inf", "abc");
    const DevicePtr designs(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true));
    const PCC::CatalogFolderPtr sub = folderIn(open(designs), "sub");
    CKeepingClient client;
    // The property is set on the node that comes back in the answer and is not stored with the
    // design. Whoever needs it later has to keep that node, because a new listing starts from the
    // host file again.
    designs->changeCatalogEntry(entryIn(sub, "rose.exp"), propertiesOf({longProperty(45, 12)}), false, &client);
    ASSERT_EQ(client.take(), "entry");
    EXPECT_TRUE(client.entry->hasProperty(45));
    EXPECT_TRUE(client.entry->hasProperty(kFsColourInformation));
    const PCC::CatalogEntryPtr relisted = entryIn(sub, "rose.exp");
    EXPECT_FALSE(relisted->hasProperty(45)) << "the next listing makes new nodes";
    EXPECT_TRUE(relisted->hasProperty(kFsColourInformation)) << "read again from the colour file";

    // Discarding removes the design's file but still answers with an entry, as the node lives on
    // for new content. The colour file stays, unlike with deleteCatalogEntry, which takes the side
    // files along.
    designs->changeCatalogEntry(relisted, propertiesOf({longProperty(45, 13)}), true, &client);
    ASSERT_EQ(client.take(), "entry");
    EXPECT_FALSE(exists("EBY_PC_CARD/sub/rose.exp"));
    EXPECT_TRUE(exists("EBY_PC_CARD/sub/rose.inf"));

    // Without properties there is no change; an entry that is gone cannot be changed.
    put("EBY_PC_CARD/sub/rose.exp", "design");
    // The missing property set must be noticed before anything is discarded: the request fails and
    // the design's file is still there.
    designs->changeCatalogEntry(entryIn(sub, "rose.exp"), SDDI::SharedParamSetPtr(), true, &client);
    EXPECT_EQ(client.take(), "error");
    EXPECT_TRUE(exists("EBY_PC_CARD/sub/rose.exp"));
    // The node is fetched while the file exists and the file is removed afterwards, which gives a
    // valid node with nothing behind it on the host.
    const PCC::CatalogEntryPtr gone = entryIn(sub, "rose.exp");
    std::filesystem::remove(host("EBY_PC_CARD/sub/rose.exp"));
    designs->changeCatalogEntry(gone, propertiesOf({longProperty(45, 1)}), true, &client);
    EXPECT_EQ(client.take(), "error");
    designs->changeCatalogEntry(PCC::CatalogEntryPtr(), propertiesOf({longProperty(45, 1)}), true, &client);
    EXPECT_EQ(client.take(), "error");
}

TEST_F(HostFolderDevice, NamesThatAreNotPlainAreRefusedAndReachNoHostFile)
{
    // The files to keep lie where the names below would lead if separators and ".." were followed:
    // from "PC_CARD", "..\work\victim.txt" is exactly this file.
    put("work/victim.txt", "keep");
    put("PC_CARD/Backup/victim.txt", "keep");
    put("PC_CARD/sub/inner.txt", "keep");
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    const PCC::CatalogFolderPtr root = open(stick);
    const PCC::CatalogFolderPtr sub = folderIn(root, "sub");
    ASSERT_FALSE(sub.isNull());
    std::filesystem::create_directories(host("PC_CARD/sub/empty"));

    // The file that the cut and the pattern names would hit. "keep.txt" has 8 letters, so length 9
    // includes the NUL and length 13 also the ".exp" behind it. The lengths are given because a
    // string made from the literal alone would end at the NUL and become the plain name.
    put("PC_CARD/keep.txt", "keep");
    // A name the host would cut at its NUL, or read as a pattern, or not hold at all.
    const std::string names[] = {"",
                                 ".",
                                 "..",
                                 "..\\work\\victim.txt",
                                 "../work",
                                 "Backup/victim.txt",
                                 "Backup\\victim.txt",
                                 "v:victim.txt",
                                 "a.zip|m.xml",
                                 "sub\\..\\..\\work\\victim.txt",
                                 std::string("keep.txt\0", 9),
                                 std::string("keep.txt\0.exp", 13),
                                 "keep\n.txt",
                                 "keep\x7F.txt",
                                 "keep.*",
                                 "keep.tx?",
                                 std::string(256, 'k'),
                                 "~kvd-tmp-1.tmp"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new capture for each name, so that every refused name has to leave an error of its own
        // in the trace.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        CKeepingClient client;
        stick->createCatalogEntry(name, SDDI::SharedParamSetPtr(), root, &client);
        EXPECT_EQ(client.take(), "error");
        // The folder requests go to "sub" and not to the root: there ".." would mean the device's
        // own folder, and an empty name or "." would mean "sub" itself.
        stick->createCatalogFolder(name, sub, &client);
        EXPECT_EQ(client.take(), "error");
        stick->deleteCatalogEntry(name, root, &client);
        EXPECT_EQ(client.take(), "error");
        stick->deleteCatalogFolder(name, sub, &client);
        EXPECT_EQ(client.take(), "error");
        // An entry that a client made itself names its file by its own name.
        const PCC::CatalogEntryPtr made(new PCC::CCatalogEntry(name, root.get()));
        // This node never went through createCatalogEntry, so opening a reader or a writer must
        // check the name again and cannot rely on the check made at creation.
        stick->openCatalogEntryReader(made, &client);
        EXPECT_EQ(client.take(), "error");
        stick->openCatalogEntryWriter(made, &client);
        EXPECT_EQ(client.take(), "error");
        EXPECT_NE(capture.text().find("SDDWin32/Error"), std::string::npos);
    }
    EXPECT_TRUE(exists("work/victim.txt"));
    EXPECT_TRUE(exists("PC_CARD/Backup/victim.txt"));
    EXPECT_TRUE(exists("PC_CARD/sub/inner.txt"));
    EXPECT_TRUE(exists("PC_CARD/sub/empty"));
    EXPECT_TRUE(exists("PC_CARD/sub"));
    EXPECT_TRUE(exists("PC_CARD"));
    // The content is compared because a file that was opened for writing and emptied would still
    // exist.
    EXPECT_EQ(hostdevtest::fileText(host("PC_CARD/keep.txt")), "keep");
    // The full listing also shows that none of the refused requests left a new file or folder in
    // the root.
    EXPECT_EQ(namesIn(open(stick)), (Names{"Backup/", "keep.txt", "sub/"}));
    // The longest name a host folder holds is plain.
    EXPECT_TRUE(stick->listsEntryName(std::string(255, 'k')));
}

TEST_F(HostFolderDevice, ADesignsSideFilesChangeAndGoOnlyWithTheirDesign)
{
    put("EBY_PC_CARD/heart.exp", "design");
    put("EBY_PC_CARD/heart.inf", "colours");
    put("EBY_PC_CARD/heart.bmp", "BM");
    // Two designs with one base name share a single colour file, which must outlive the first of
    // them to be deleted.
    put("EBY_PC_CARD/rose.exp", "design");
    put("EBY_PC_CARD/rose.dst", "design");
    put("EBY_PC_CARD/rose.inf", "shared colours");
    const DevicePtr designs(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true));
    const PCC::CatalogFolderPtr root = open(designs);
    CKeepingClient client;
    // No entry but a design's: a side file's name or another kind of file would never be listed.
    for (const char* name : {"HEART.INF", "heart.bmp", "NOTES.TXT", "README"}) {
        SCOPED_TRACE(name);
        // listsEntryName applies the same rule as createCatalogEntry, so a client can ask
        // beforehand whether a name will be accepted.
        EXPECT_FALSE(designs->listsEntryName(name));
        designs->createCatalogEntry(name, SDDI::SharedParamSetPtr(), root, &client);
        EXPECT_EQ(client.take(), "error");
    }
    EXPECT_TRUE(designs->listsEntryName("TULIP.EXP"));
    EXPECT_TRUE(designs->listsEntryName("tulip.dst"));
    // "HEART.INF" differs from the colour file only in case, and side files are matched without
    // regard to case. Accepting it as an entry would have put the colours of heart.exp at risk.
    EXPECT_EQ(hostdevtest::fileText(host("EBY_PC_CARD/heart.inf")), "colours");

    // Deleting a design takes its side files; those of a base name that another design keeps stay.
    designs->deleteCatalogEntry("heart.exp", root, &client);
    EXPECT_EQ(client.take(), "success");
    EXPECT_FALSE(exists("EBY_PC_CARD/heart.inf"));
    EXPECT_FALSE(exists("EBY_PC_CARD/heart.bmp"));
    // The first of the two designs goes and rose.inf stays, since rose.dst still uses it. Deleting
    // rose.dst then leaves no design with that base name, and the colour file goes too.
    designs->deleteCatalogEntry("rose.exp", root, &client);
    EXPECT_EQ(client.take(), "success");
    EXPECT_TRUE(exists("EBY_PC_CARD/rose.inf"));
    designs->deleteCatalogEntry("rose.dst", root, &client);
    EXPECT_EQ(client.take(), "success");
    EXPECT_FALSE(exists("EBY_PC_CARD/rose.inf"));

    // Without designs mode every plain name is a file of its own.
    put("PC_CARD/notes.exp", "design");
    put("PC_CARD/notes.inf", "a file");
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    EXPECT_TRUE(stick->listsEntryName("NOTES.INF"));
    // The .exp file is an ordinary file on this device, so notes.inf does not belong to it and
    // stays.
    stick->deleteCatalogEntry("notes.exp", open(stick), &client);
    EXPECT_EQ(client.take(), "success");
    EXPECT_TRUE(exists("PC_CARD/notes.inf"));
}

TEST_F(HostFolderDevice, RequestsWithoutAFolderOrEntryAnswerAnError)
{
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    const PCC::CatalogFolderPtr none;
    CKeepingClient client;
    // The answers are collected without a take in between. Comparing the whole list shows that
    // each of the seven requests answers exactly once and that none follows the null pointer.
    stick->createCatalogEntry("a.txt", SDDI::SharedParamSetPtr(), none, &client);
    stick->createCatalogFolder("a", none, &client);
    stick->deleteCatalogEntry("a.txt", none, &client);
    stick->deleteCatalogFolder("a", none, &client);
    stick->makeUniqueEntryName(none, &client);
    stick->openCatalogEntryReader(PCC::CatalogEntryPtr(), &client);
    stick->openCatalogEntryWriter(PCC::CatalogEntryPtr(), &client);
    EXPECT_EQ(client.answers, Names(7, "error"));
}

TEST_F(HostFolderDevice, UniqueNamesArePlainFreeAndDesignsInDesignsMode)
{
    put("EBY_PC_CARD/rose.exp", "design");
    const DevicePtr designs(new SDDWin32::CWin32FsDevice("EBY_PC_CARD", true));
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    const PCC::CatalogFolderPtr designsRoot = open(designs);
    const PCC::CatalogFolderPtr stickRoot = open(stick);
    std::vector<std::string> made;
    for (int i = 0; i < 20; ++i) {
        CKeepingClient client;
        designs->makeUniqueEntryName(designsRoot, &client);
        ASSERT_EQ(client.take(), "name");
        // More than four characters means that something stands before ".exp". The extension is
        // needed because a name without a design's ending would be refused when the entry is
        // created.
        EXPECT_TRUE(client.name.size() > 4 && client.name.substr(client.name.size() - 4) == ".exp") << client.name;
        EXPECT_EQ(client.name.find_first_of("\\/:|"), std::string::npos) << client.name;
        // The name is free at this moment, but making it neither creates nor reserves anything in
        // the folder.
        EXPECT_TRUE(entryIn(designsRoot, client.name).isNull());
        made.push_back(client.name);
        stick->makeUniqueEntryName(stickRoot, &client);
        ASSERT_EQ(client.take(), "name");
        // Outside designs mode the name has no extension, so the dot is among the characters that
        // must not appear.
        EXPECT_EQ(client.name.find_first_of("\\/:|."), std::string::npos) << client.name;
        made.push_back(client.name);
    }
    // Sorting brings equal names next to each other, which is what adjacent_find needs to notice a
    // repeat among the 40.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(std::adjacent_find(made.begin(), made.end()), made.end()) << "random names differ";
}

TEST_F(HostFolderDevice, EitherSeparatorFindsTheSameEntryAndItsHostFile)
{
    put("PC_CARD/sub/x.xml", "<root/>");
    const DevicePtr stick(new SDDWin32::CWin32FsDevice("PC_CARD", false));
    const PCC::CatalogFolderPtr root = open(stick);
    std::vector<std::string> files;
    for (const char* path : {"sub/x.xml", "sub\\x.xml"}) {
        SCOPED_TRACE(path);
        // The finder takes a path and accepts both separators between its parts. The device's own
        // requests take a single name and refuse either separator.
        SDD::CCatalogEntryFinder finder;
        const PCC::CatalogEntryPtr entry = finder.findEntry(root, path);
        ASSERT_FALSE(entry.isNull());
        CKeepingClient client;
        stick->openCatalogEntryReader(entry, &client);
        ASSERT_EQ(client.take(), "reader");
        // The cast relies on this device answering with a CWin32DeviceReader, which is the type
        // that knows the machine path.
        files.push_back(static_cast<SDDWin32::CWin32DeviceReader&>(*client.reader).getFileName());
    }
    EXPECT_EQ(files[0], files[1]);
    // The machine path starts with the device's folder and uses backslashes, whichever separator
    // the search used.
    EXPECT_EQ(files[0], "PC_CARD\\sub\\x.xml");
}

TEST_F(HostFolderDevice, AFolderBeyondItsBoundIsListedInPartReportedOnceAndTakesNoNewChild)
{
    // The bound is small so that a few files exceed it: "MANY" gets six files and one folder,
    // seven entries, and "a_sub" gets six.
    constexpr std::size_t kBound = 4;
    for (int i = 0; i < 6; ++i) {
        put("PC_CARD/MANY/f" + std::to_string(i) + ".txt", "x");
        put("PC_CARD/MANY/a_sub/g" + std::to_string(i) + ".txt", "x");
    }
    // The folder is built directly on a node factory, since the bound is an argument of the
    // factory. It has no parent and stands as a root of its own.
    const PCC::CatalogFolderPtr many(new PCC::CCatalogFolder(
        "MANY", nullptr, std::make_unique<SDDWin32::CWin32FsNodeFactory>("PC_CARD\\MANY", false, kBound)));
    const std::string cut =
        "SDDWin32/Error/Default> The folder PC_CARD\\MANY holds more than 4 entries: only the first "
        "4 are listed\n";
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);

    // The first names the host enumerates; a second listing of the same folder does not report again.
    EXPECT_EQ(namesIn(many), (Names{"a_sub/", "f0.txt", "f1.txt", "f2.txt"}));
    // The sub-folder counts towards the bound like a file, so three files fit beside it.
    EXPECT_EQ(namesIn(many), (Names{"a_sub/", "f0.txt", "f1.txt", "f2.txt"}));
    // take also empties the capture, so each check sees what was traced since the one before. One
    // message after two listings shows that the cut is reported once.
    EXPECT_EQ(capture.take(), cut);
    EXPECT_EQ(many->getChildLinkCount(), kBound);

    // A full folder takes no new child, neither entry nor folder; the host is not touched.
    EXPECT_TRUE(many->getFactory()->createEntry("new.txt").isNull());
    // Refusing the folder must come before the host is asked to make it, or a directory would be
    // left that the catalog cannot show.
    EXPECT_TRUE(many->getFactory()->createFolder("newdir").isNull());
    EXPECT_FALSE(exists("PC_CARD/MANY/newdir"));
    EXPECT_EQ(capture.take(), "SDDWin32/Error/Default> createEntry: the folder holds 4 entries, no more: "
                              "PC_CARD\\MANY\\new.txt\n"
                              "SDDWin32/Error/Default> createFolder: the folder holds 4 entries, no more: "
                              "PC_CARD\\MANY\\newdir\n");

    // A sub-folder keeps the bound.
    const PCC::CatalogFolderPtr sub = folderIn(many, "a_sub");
    ASSERT_FALSE(sub.isNull());
    EXPECT_EQ(namesIn(sub), (Names{"g0.txt", "g1.txt", "g2.txt", "g3.txt"}));
    // The sub-folder reports its own cut although its parent's was reported before, so the memory
    // of a report belongs to one folder.
    EXPECT_NE(capture.take().find("The folder PC_CARD\\MANY\\a_sub holds more than 4 entries"), std::string::npos);

    // Whole again once the folder is back within its bound, and a new child fits once there is room;
    // a later cut is reported again.
    for (int i = 2; i < 6; ++i) {
        // Removes f2 to f5, which leaves a_sub, f0 and f1: three entries, one below the bound.
        std::filesystem::remove(host("PC_CARD/MANY/f" + std::to_string(i) + ".txt"));
    }
    EXPECT_EQ(namesIn(many), (Names{"a_sub/", "f0.txt", "f1.txt"}));
    // createEntry succeeds now but makes no file, so it takes no room on the host. With f2 and f3
    // the folder then holds five entries, again one too many.
    EXPECT_FALSE(many->getFactory()->createEntry("new.txt").isNull());
    put("PC_CARD/MANY/f2.txt", "x");
    put("PC_CARD/MANY/f3.txt", "x");
    EXPECT_EQ(namesIn(many), (Names{"a_sub/", "f0.txt", "f1.txt", "f2.txt"}));
    // The listing within the bound made the folder ready to report again, so the same message
    // appears a second time.
    EXPECT_EQ(capture.take(), cut);
}

} // namespace

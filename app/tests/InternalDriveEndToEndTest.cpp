// The machine's drives as the real start-up builds them, run in this process on a fresh machine
// root: the persistence registers the 21 devices of the internal drive and the start-up the three
// memory sticks with the storage-device manager, and a component that waits for the devices'
// answers lists the internal folders. An entry stored in a stitch folder on the first start is
// there, with its content, on the second. The first start runs in a child process (the program
// starts once per process), the second in the test's own.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramInThisProcess.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "platform/testsupport/BuildPaths.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IComplexType.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// clang-format off
const std::vector<std::string> kInternalDevices = {
    "INTERN_SEW_STITCHES", "SewAlphabets", "Buttonhole", "Decorative", "Quilt", "Practical", "Personal",
    "MyCombination", "PatternFamilies", "Utility", "ZRL", "INTERN_EBY_DESIGNS", "EmbroideryUserDesigns",
    "EbyAlphabets", "Motifs", "MyDesign", "EmbroideryTestDesigns", "SrcFeedDogBalanceStitches",
    "SrcDurationRunStitches", "PTButtonhole", "PTFeedDogBalanceStitches"};
// clang-format on
const std::vector<std::string> kSticks = {"PC_CARD", "PC_CARD/Backup", "EBY_PC_CARD"};

// What the test stores: a small object of its own.
class CNote : public SERI::IComplexType {
public:
    const char* getName() const override { return "CNote"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Count", count);
        SERI::addSimple(context, "Text", text);
    }
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t id) override { m_objectId = id; }

    std::int32_t count = 0;
    std::string text;

private:
    std::uint16_t m_objectId = 0;
};

// Every device is known to the storage-device manager and opens its catalog on a root folder of
// its own name.
void expectDevicesListed(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SDDI::CSynchronousStorageDeviceCatalog catalog(name);
        ASSERT_NE(catalog.getDevice(), nullptr);
        ASSERT_FALSE(catalog.getRootFolder().isNull());
    }
}

constexpr int kFirstStartDone = 0;

// Ends the child process at once, with what it wrote: the program may still run there.
[[noreturn]] void endChild(int code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

// The first start: lists the devices, stores a note in "Personal" and ends; the exit code tells
// the parent how far it came.
void firstStart(const std::string& root)
{
    apptest::ProgramInThisProcess program(root);
    if (!program.reachedSewing()) {
        std::fprintf(stderr, "no Sewing\n%s", program.output().c_str());
        endChild(10);
    }
    for (const auto* names : {&kInternalDevices, &kSticks}) {
        for (const std::string& name : *names) {
            SDDI::CSynchronousStorageDeviceCatalog catalog(name);
            if (catalog.getDevice() == nullptr || catalog.getRootFolder().isNull()) {
                std::fprintf(stderr, "device %s not listed\n", name.c_str());
                endChild(11);
            }
        }
    }
    // A fresh machine holds one personal pattern, made from a factory stitch.
    SDDI::CSynchronousStorageDeviceCatalog personal("Personal");
    if (personal.countEntries(personal.getRootFolder(), true) != 1) {
        endChild(12);
    }
    PCC::CatalogEntryPtr entry = personal.createCatalogEntry(personal.getRootFolder(), "Note", {});
    SDDI::DeviceCatalogWriterPtr writer = entry.isNull() ? SDDI::DeviceCatalogWriterPtr() : personal.openWriter(entry);
    CNote note;
    note.count = 42;
    note.text = "stored on the first start";
    if (writer.isNull() || !writer->writeObject(note)) {
        std::fprintf(stderr, "the note was not stored\n");
        endChild(13);
    }
    writer = SDDI::DeviceCatalogWriterPtr();
    entry = PCC::CatalogEntryPtr();
    const int result = program.stop();
    endChild(result == 0 ? kFirstStartDone : 14);
}

} // namespace

TEST(InternalDriveEndToEnd, TheDevicesAreListedAndWhatTheFirstStartStoredIsThereOnTheSecond)
{
    apptest::TemporaryFolder folder("kvd-drive");
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;

    // The child is forked from this thread before anything starts here, and it uses this root.
    ::testing::FLAGS_gtest_death_test_style = "fast";
    EXPECT_EXIT(firstStart(root), ::testing::ExitedWithCode(kFirstStartDone), "");

    apptest::ProgramInThisProcess program(root);
    ASSERT_TRUE(program.reachedSewing()) << program.output();
    expectDevicesListed(kInternalDevices);
    expectDevicesListed(kSticks);

    SDDI::CSynchronousStorageDeviceCatalog personal("Personal");
    ASSERT_FALSE(personal.getRootFolder().isNull());
    EXPECT_EQ(personal.countEntries(personal.getRootFolder(), false), 2);
    EXPECT_FALSE(personal.getRootFolder()->findChild("1").isNull()) << "the factory entry stays";
    const PCC::CatalogNodePtr stored = personal.getRootFolder()->findChild("Note");
    ASSERT_TRUE(!stored.isNull() && stored->isEntry());
    PCC::CatalogEntryPtr entry(static_cast<PCC::CCatalogEntry*>(stored.get()));
    SDDI::DeviceCatalogReaderPtr reader = personal.openReader(entry);
    ASSERT_FALSE(reader.isNull());
    CNote note;
    EXPECT_TRUE(reader->readObject(note));
    EXPECT_EQ(note.count, 42);
    EXPECT_EQ(note.text, "stored on the first start");
    // The other stitch folders are still empty.
    SDDI::CSynchronousStorageDeviceCatalog quilt("Quilt");
    EXPECT_EQ(quilt.countEntries(quilt.getRootFolder(), true), 0);

    reader = SDDI::DeviceCatalogReaderPtr();
    entry = PCC::CatalogEntryPtr();
    EXPECT_EQ(program.stop(), 0);
}

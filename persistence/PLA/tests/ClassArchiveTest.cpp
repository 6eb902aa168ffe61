// The class-catalog entry of archived objects: free object ids handed out and given back, objects
// stored compressed or plainly and read back, imported once from their XML file, removed with
// their companion's object, and updated all at once.
#include "persistence/PLA/CClassClass.h"

#include "framework/testsupport/TraceCapture.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/tests/FsaTestSupport.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using PLA::CClassClass;
using seritest::CLeaf;

// Each test gets a class named Leaves with class id 7 over objects.oba, put on the class list. The
// list and the archive are handed out as raw pointers, so both are members that outlive the test
// body.
class ClassArchive : public fsatest::MachineRootFixture {
protected:
    void SetUp() override
    {
        MachineRootFixture::SetUp();
        // The file factory is one process-wide instance and is set before the archive, whose file
        // work goes through it.
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        archive = std::make_unique<PLA::CFlashFileArchive>("objects.oba");
        leaves.setArchive(archive.get());
        PLA::IClassClass::setClassList(&list);
    }
    void TearDown() override
    {
        // The teardown runs against the order of the setup: the registered list goes first because
        // it points into this fixture, then the archive while the file factory still exists.
        PLA::IClassClass::clearClassList();
        archive.reset();
        FSAI::IAbstractFactory::deleteInstance();
        MachineRootFixture::TearDown();
    }
    // A class read from its catalog record.
    static CClassClass fromRecord(const std::string& inner)
    {
        const std::string document = "<?xml version=\"1.0\"?><root><CClassClass>" + inner + "</CClassClass></root>";
        SERI::CTextFileInput::ReaderPtr reader(
            new SERI::CStringBufferReader(document.data(), static_cast<std::int32_t>(document.size())));
        SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
        CClassClass entry;
        input.streamComplexType(entry);
        EXPECT_EQ(input.getStatus(), SERI::kStreamGood);
        return entry;
    }
    // The ids are given as one e element per id, where a number ends in a space and a string would
    // stand in quotes. The second argument lands behind the id list, which is where a test puts
    // StoreCompressed.
    static std::string record(const std::string& ids, const std::string& more = "")
    {
        return "<ClsId>7 </ClsId><Name>\"leaves\"</Name><ArchiveName>\"objects.oba\"</ArchiveName>"
               "<ImportFileName>\"Foo\"</ImportFileName><ImportFileExt>\".xml\"</ImportFileExt>"
               "<nextObjIds>" +
               ids + "</nextObjIds>" + more;
    }
    CLeaf read(CClassClass& entry, std::uint16_t id)
    {
        CLeaf leaf;
        // A failed load is reported without stopping the test, and the caller then compares a
        // default leaf.
        EXPECT_TRUE(entry.loadReferencedObject(id, leaf));
        return leaf;
    }

    std::unique_ptr<PLA::CFlashFileArchive> archive;
    CClassClass leaves{nullptr, 7, "Leaves", "objects.oba", "Foo", ".xml"};
    PLA::IClassClass::ClassList list{&leaves};
};

TEST_F(ClassArchive, TheCatalogRecordGivesNameIdsAndCompression)
{
    CClassClass entry = fromRecord(record("<e>7 </e><e>12 </e>"));
    EXPECT_EQ(entry.getClassName(), "LEAVES");
    EXPECT_EQ(entry.getObjectId(), 7);
    EXPECT_TRUE(entry.isStoreCompressed()) << "when the record does not say";
    EXPECT_EQ(entry.getNextObjectIds(), (std::deque<std::uint16_t>{7, 12}));
    std::vector<std::uint16_t> handed;
    for (int i = 0; i < 4; ++i) handed.push_back(entry.assignNewObjectId());
    // The front id is handed out, and the last free id leaves its successor behind: 7 leaves {12},
    // 12 leaves {13}, 13 leaves {14}.
    EXPECT_EQ(handed, (std::vector<std::uint16_t>{7, 12, 13, 14}));
    EXPECT_FALSE(fromRecord(record("<e>1 </e>", "<StoreCompressed>0 </StoreCompressed>")).isStoreCompressed());

    // A record without free ids hands out none, and its objects cannot be stored.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CClassClass empty = fromRecord(record(""));
    empty.setArchive(archive.get());
    // The answer 0 means that no id was free, so 0 cannot serve as the id of a stored object.
    EXPECT_EQ(empty.assignNewObjectId(), 0);
    CLeaf leaf(1);
    EXPECT_FALSE(empty.storeObject(leaf));
    EXPECT_NE(capture.text().find("No free object id left in class LEAVES"), std::string::npos) << capture.text();
}

TEST_F(ClassArchive, ObjectsStoredCompressedOrPlainlyReadBack)
{
    // Both passes use one archive and the same id 5, so deleteAllObjects at the end of a pass
    // clears the way for the next. The entry is read anew and starts again at 5.
    for (bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        CClassClass entry = fromRecord(record("<e>5 </e>", compressed ? "" : "<StoreCompressed>0 </StoreCompressed>"));
        entry.setArchive(archive.get());
        CLeaf leaf(compressed ? 11 : 22, "leaf");
        ASSERT_TRUE(entry.storeObject(leaf));
        EXPECT_EQ(leaf.id, 5);
        EXPECT_EQ(entry.getNextObjectIds(), std::deque<std::uint16_t>{6});
        CLeaf back = read(entry, 5);
        EXPECT_EQ(back.value, leaf.value);
        EXPECT_EQ(back.label, "leaf");
        EXPECT_EQ(back.id, 5);
        CLeaf none;
        EXPECT_FALSE(entry.loadReferencedObject(0, none));
        // Id 6 is the next free one, and no object has it yet.
        EXPECT_FALSE(entry.loadReferencedObject(6, none));
        ASSERT_TRUE(entry.deleteAllObjects());
    }
}

TEST_F(ClassArchive, RemovedIdsComeBackWhenReusedAndTheCompanionsObjectGoesToo)
{
    CClassClass companion(nullptr, 8, "Props", "objects.oba", "", ".xml");
    companion.setArchive(archive.get());
    leaves.setPropertyStreamClass(&companion);
    // The ids are set by hand, so storeObject keeps them instead of drawing from the free ids.
    for (std::uint16_t id : {5, 6}) {
        CLeaf leaf(id);
        leaf.id = id;
        ASSERT_TRUE(leaves.storeObject(leaf));
    }
    CLeaf property(50);
    property.id = 5;
    ASSERT_TRUE(companion.storeObject(property));

    // With true the id returns to the front of the free ids, so 5 is the next to be handed out.
    // With false, as for object 6 below, the object goes but its id stays out of the list.
    ASSERT_TRUE(leaves.deleteObject(5, true));
    EXPECT_EQ(leaves.getNextObjectIds().front(), 5);
    CLeaf gone;
    EXPECT_FALSE(companion.loadReferencedObject(5, gone)) << "the companion's object of the same id went too";
    EXPECT_TRUE(leaves.deleteObject(6, false)) << "the companion has no object 6";
    EXPECT_EQ(leaves.getNextObjectIds().front(), 5);
    // A removal that finds nothing must not free the id either: even with true, 6 does not appear
    // among the free ids.
    EXPECT_FALSE(leaves.deleteObject(6, true)) << "no longer there";
    EXPECT_EQ(std::count(leaves.getNextObjectIds().begin(), leaves.getNextObjectIds().end(), 6), 0);
}

TEST_F(ClassArchive, AnImportFileIsStoredOnceAndDeletedAndLaterLoadsReadTheArchive)
{
    // The file name is the import name Foo, the object id 3 and the extension .xml put together.
    putFile("work/Foo3.xml", "<?xml version=\"1.0\"?><root><CLeaf><Value>33 </Value><Label>\"imported\"</Label>"
                             "</CLeaf></root>");
    CLeaf leaf;
    leaf.id = 3;
    SERI::IComplexType* object = &leaf;
    ASSERT_TRUE(leaves.loadObject(object, 3, nullptr, nullptr));
    EXPECT_EQ(leaf.value, 33);
    EXPECT_FALSE(std::filesystem::exists(host("work/Foo3.xml")));
    EXPECT_EQ(read(leaves, 3).label, "imported");

    CLeaf again;
    again.id = 3;
    object = &again;
    ASSERT_TRUE(leaves.loadObject(object, 3, nullptr, nullptr));
    EXPECT_EQ(again.value, 33);
}

// Load and store share one leaf, so the values of each object replace those of the one before. The
// result of updateInstance tells the visit whether to go on.
class Doubling : public PLAI::IInstanceUpdateOperator {
public:
    SERI::IComplexType* getInstanceToLoad() override { return &leaf; }
    SERI::IComplexType* getInstanceToStore() override { return &leaf; }
    bool updateInstance() override
    {
        ++updates;
        leaf.value *= 2;
        return leaf.value < limit;
    }
    CLeaf leaf;
    int updates = 0;
    std::int32_t limit = 1000;
};

TEST_F(ClassArchive, AnUpdateVisitsTheClasssObjectsAndStopsAtTheFirstFailure)
{
    CClassClass other(nullptr, 9, "Other", "objects.oba", "", ".xml");
    other.setArchive(archive.get());
    for (std::uint16_t id : {1, 2, 3}) {
        CLeaf leaf(id * 10);
        leaf.id = id;
        ASSERT_TRUE(leaves.storeObject(leaf));
        ASSERT_TRUE(other.storeObject(leaf));
    }
    // The raw pointer is kept to read the counter and to change the limit; it is valid while the
    // updater holds the object.
    auto* doubling = new Doubling;
    MMU::CRcPtr<PLAI::IInstanceUpdateOperator> updater(doubling);
    EXPECT_TRUE(leaves.updateAllObjects(updater));
    EXPECT_EQ(doubling->updates, 3);
    EXPECT_EQ(read(leaves, 2).value, 40);
    EXPECT_EQ(read(other, 2).value, 20) << "other classes are left alone";

    // The stored values are now 20, 40 and 60. Object 1 becomes 40 and passes, object 2 becomes 80
    // and ends the run, and object 3 keeps its 60.
    doubling->limit = 70;
    doubling->updates = 0;
    EXPECT_FALSE(leaves.updateAllObjects(updater));
    EXPECT_EQ(doubling->updates, 2) << "stops at object 2, which doubles to 80";
    EXPECT_EQ(read(leaves, 1).value, 40);
    EXPECT_EQ(read(leaves, 3).value, 60);
}

} // namespace

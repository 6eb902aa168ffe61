// Class classes: the catalog's lookup by name, the XMLENV-file class class (local file first,
// archive member second, the drive's import copied over the local file, the folder it keeps) and
// the binary record streamers with their handling of referenced objects; an import file taken in
// only together with the objects it refers to.
#include "persistence/PLA/CClassClass.h"
#include "persistence/PLA/CClassClassStreamers.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CZIPClassClass.h"
#include "persistence/PLA/IClassClass.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/testsupport/MemoryReader.h"
#include "persistence/PLAI/ClassCreators.h"
#include "persistence/tests/FsaTestSupport.h"
#include "platform/FactoryFiles.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "serialisation/SERI/IFileContainer.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IReference.h"
#include "serialisation/SERI/TextFileFormat.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using seritest::CLeaf;

// A class class that records what the streamers ask of it.
class RecordingClass : public PLA::IClassClass {
public:
    // The name is kept as it is given. Tests pass it in upper case, the form in which CClassClass
    // and CZIPClassClass answer with theirs.
    RecordingClass(std::string name, std::string archive = "a.oba")
        : m_name(std::move(name)), m_archive(std::move(archive))
    {
    }
    const char* getName() const override { return "RecordingClass"; }
    void serialize(SERI::ISerContext&) override {}
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}
    std::string getArchiveName() const override { return m_archive; }
    std::string getClassName() const override { return m_name; }
    std::string getImportFileName() const override { return ""; }
    // Notes the type name of the object and whether the exchange mode is on during the call, which
    // lets a test see a mode that is given back afterwards. The id is set to nextId even when
    // storeSucceeds is false.
    bool storeObject(SERI::IComplexType& object) override
    {
        stored.push_back(std::string(object.getName()) + (isExchangeMode() ? " in exchange" : ""));
        object.setObjectId(nextId);
        return storeSucceeds;
    }
    // Makes up an object instead of reading one: id 9 gives the value 90. The cast is unchecked,
    // so the target has to be a CLeaf, as LeafReference::createTarget makes it.
    bool loadReferencedObject(std::uint16_t objectId, SERI::IComplexType& target) override
    {
        loaded.push_back(objectId);
        static_cast<CLeaf&>(target).value = objectId * 10;
        target.setObjectId(objectId);
        return true;
    }

    std::vector<std::string> stored;
    std::vector<std::uint16_t> loaded;
    // 42 differs from the ids that the tests write by hand, so a reference that shows 42 got it
    // from storeObject.
    std::uint16_t nextId = 42;
    bool storeSucceeds = true;

private:
    std::string m_name;
    std::string m_archive;
};

// A reference that knows whether it owns its target. setTarget takes the object over, and it is
// deleted later; borrow merely points at an object of the caller, such as a leaf on the stack,
// which has to stay alive while the reference uses it.
class LeafReference : public SERI::IReference {
public:
    explicit LeafReference(const char* alias = "Parts") : SERI::IReference("LeafReference", alias) {}
    // The release has to happen in this destructor, because a virtual call made from the base
    // destructor no longer reaches the overrides of this class.
    ~LeafReference() override { deleteTarget(); }
    SERI::IComplexType* createTarget() override { return new CLeaf; }
    void deleteTarget() override
    {
        // A borrowed target is left alone; deleting it would destroy an object that belongs to the
        // caller.
        if (m_owned) {
            SERI::IReference::deleteTarget();
        }
    }
    void setTarget(SERI::IComplexType* target) override
    {
        // An object read again gets its part anew.
        if (target != getTarget()) {
            deleteTarget();
        }
        SERI::IReference::setTarget(target);
        // Setting the same pointer again deletes nothing and makes the reference its owner, even
        // if the target was borrowed before. Null leaves the reference with nothing to delete.
        m_owned = target != nullptr;
    }
    // The former target is not deleted here, so borrow is for a reference that owns none.
    void borrow(SERI::IComplexType* target)
    {
        SERI::IReference::setTarget(target);
        m_owned = false;
    }

private:
    bool m_owned = false;
};

// A leaf that refers to another leaf.
class CHolder : public SERI::IComplexType {
public:
    // The alias names the class through which the target is stored and loaded. "Parts" leads to
    // the class PARTS, because the lookup ignores letter case.
    explicit CHolder(const char* alias = "Parts") : part(alias) {}
    const char* getName() const override { return "CHolder"; }
    // One method serves writing and reading, with Value before Part. The binary record carries no
    // attribute names, so a change of this order changes the stored form.
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Value", value);
        SERI::CComplexAttribute attribute("Part", &part);
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }

    std::int32_t value = 0;
    LeafReference part;
    std::uint16_t id = 0;
};

// A leaf that refers to two other leaves.
using CPair = seritest::CHolder<LeafReference>;

// setClassList keeps the address of the list, so the list is a member and is taken back in
// TearDown. A list left registered would make the next registration fatal.
class ClassList : public ::testing::Test {
protected:
    void TearDown() override { PLA::IClassClass::clearClassList(); }
    void registerClasses(std::vector<PLA::IClassClass*> classes)
    {
        list = std::move(classes);
        // The list is sorted before it is registered, so no lookup meets an unsorted one and a
        // test may pass its classes in any order.
        std::sort(list.begin(), list.end(), &PLA::IClassClass::compareByName);
        PLA::IClassClass::setClassList(&list);
    }
    PLA::IClassClass::ClassList list;
};

TEST_F(ClassList, FindsAClassByItsNameInAnyCase)
{
    PLA::CZIPClassClass settings("Settings", "", "settings.zip", "Settings", ".xml");
    RecordingClass parts("PARTS");
    registerClasses({&settings, &parts});
    EXPECT_EQ(list.front(), &parts) << "sorted by name";
    EXPECT_EQ(PLA::IClassClass::findClass("settings"), &settings);
    EXPECT_EQ(PLA::IClassClass::findClass("Parts"), &parts);
    EXPECT_EQ(PLA::IClassClass::findClass("Other"), nullptr);
}

TEST(ClassListDeathTest, LookingUpWithoutAListOrRegisteringTwoListsIsFatal)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // This is a regular expression, hence the escaped parentheses and dot; it accepts any line
    // number, so edits to the asserting file do not break the test.
    const char* assertion = "Assertion failed! \\(.*IClassClass\\.cpp:[0-9]+\\)";
    // EXPECT_EXIT runs the statement in a child process. The assertion ends that child with its
    // own exit code, and this process is left without a class list.
    EXPECT_EXIT(PLA::IClassClass::findClass("x"), ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
    EXPECT_EXIT(
        {
            PLA::IClassClass::ClassList list;
            PLA::IClassClass::setClassList(&list);
            PLA::IClassClass::setClassList(&list);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
}

// The members of the test archives, by archive name.
std::map<std::string, std::map<std::string, std::string>>& archives()
{
    // The fixture and the containers share this one map, which keeps its content from test to test
    // until it is cleared. Indexing it with an unknown archive name adds an empty archive, so a
    // question about a member of it is answered with no.
    static std::map<std::string, std::map<std::string, std::string>> all;
    return all;
}

// The container holds just its name and looks into the shared map on each call, so a test may add
// or remove members after the container was made.
class TestContainer : public SERI::IFileContainer {
public:
    explicit TestContainer(std::string name) : m_name(std::move(name)) {}
    void release() override {}
    bool hasMember(const std::string& member) override { return archives()[m_name].count(member) != 0; }
    void getMembers(std::vector<std::string>& members) override
    {
        for (const auto& entry : archives()[m_name]) members.push_back(entry.first);
    }
    ReaderPtr openMember(const std::string& member) override
    {
        auto found = archives()[m_name].find(member);
        // A missing member gives an empty pointer, not an exception.
        return found == archives()[m_name].end() ? ReaderPtr() : ReaderPtr(new platest::MemoryReader(found->second));
    }
    bool makeUsable() override { return true; }

private:
    std::string m_name;
};

void registerTestContainers()
{
    // SetUp calls this function for each test, but the static initialiser registers the type once
    // per process. The type "tst" is the extension of leaves.tst, which is how a class class gets
    // to a TestContainer.
    static const bool registered = [] {
        SERI::IFileContainer::CFactory::instance().registerType(
            "tst",
            [](SERI::IFileContainer::ContainerPtr& result, const std::string& name) {
                result = SERI::IFileContainer::ContainerPtr(new TestContainer(name));
            },
            [](const std::string&) {});
        return true;
    }();
    static_cast<void>(registered);
}

std::string leafDocument(std::int32_t value)
{
    return "<?xml version=\"1.0\"?><root><CLeaf><Value>" + std::to_string(value) +
           " </Value><Label>\"x\"</Label></CLeaf></root>";
}

// A load can read from the working folder, the drive V and the archive map, and each test fills
// the places it needs. The map outlives a test, so it is cleared in SetUp; the folders belong to
// the base fixture.
class ZipClassClass : public fsatest::MachineRootFixture {
protected:
    void SetUp() override
    {
        MachineRootFixture::SetUp();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        registerTestContainers();
        archives().clear();
    }
    void TearDown() override
    {
        FSAI::IAbstractFactory::deleteInstance();
        MachineRootFixture::TearDown();
    }
    // Loads into a leaf of id 3 (made when none is given); the value read, or -1.
    std::int32_t load(PLA::CZIPClassClass& classClass, const char* member = nullptr)
    {
        CLeaf leaf;
        leaf.id = 3;
        SERI::IComplexType* object = &leaf;
        // -1 can stand for a failure because the test documents hold positive values. With a null
        // member the file name is made from the class name and the id.
        return classClass.loadObject(object, 3, nullptr, member) ? leaf.value : -1;
    }
};

TEST_F(ZipClassClass, ReadsTheLocalFileFirstAndTheArchiveMemberSecond)
{
    PLA::CZIPClassClass leaves("CLeaf", "", "leaves.tst", "Leaves", ".xml");
    // Without a member name the file is called after class name, id and extension, CLeaf3.xml, in
    // the archive as well as in the working folder.
    archives()["leaves.tst"]["CLeaf3.xml"] = leafDocument(7);
    EXPECT_EQ(load(leaves), 7) << "from the archive";
    putFile("work/CLeaf3.xml", leafDocument(8));
    EXPECT_EQ(load(leaves), 8) << "the local file first";

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // Both sources are taken away, so the load fails, and the trace names the archive and the
    // member with a bar between them.
    archives().clear();
    fs::remove(host("work/CLeaf3.xml"));
    EXPECT_EQ(load(leaves), -1);
    EXPECT_NE(capture.text().find("PLA/Error/Default> Failed to load File: leaves.tst|CLeaf3.xml"), std::string::npos)
        << capture.text();
}

TEST_F(ZipClassClass, TheDrivesImportIsCopiedOverTheLocalFileOfTheClasssFolder)
{
    PLA::CZIPClassClass leaves("CLeaf", "Leaves", "leaves.tst", "Import\\Leaf", ".xml");
    putFile("work/Leaves/CLeaf3.xml", leafDocument(1));
    // The import name brings its own folder: Import\Leaf, 3 and .xml give V/Import/Leaf3.xml. Its
    // value 2 wins over the local 1, and the local file holds 2 from then on.
    putFile("V/Import/Leaf3.xml", leafDocument(2));
    EXPECT_EQ(load(leaves), 2);
    EXPECT_EQ(fileText(host("work/Leaves/CLeaf3.xml")), leafDocument(2));
    EXPECT_EQ(leaves.getDirectory(), "Leaves\\") << "gains its backslash";

    // With a member name the import is "import name\member" and the local file the member.
    putFile("V/Import/Leaf/extra.xml", leafDocument(5));
    EXPECT_EQ(load(leaves, "extra.xml"), 5);
    EXPECT_EQ(fileText(host("work/Leaves/extra.xml")), leafDocument(5));
}

TEST_F(ZipClassClass, AFolderThatBeginsWithABackslashIsNotUsed)
{
    PLA::CZIPClassClass leaves("CLeaf", "\\Leaves", "leaves.tst", "Leaves", ".xml");
    // The file in work/Leaves holds 1 and the one in the working folder itself holds 4, so the
    // value read tells which folder was used.
    putFile("work/Leaves/CLeaf3.xml", leafDocument(1));
    putFile("work/CLeaf3.xml", leafDocument(4));
    EXPECT_EQ(load(leaves), 4);
    EXPECT_EQ(leaves.getDirectory(), "\\Leaves");
}

TEST_F(ZipClassClass, AMemberNameThatLeavesTheFolderIsNotCopiedNorReadLocally)
{
    PLA::CZIPClassClass leaves("CLeaf", "Leaves", "leaves.tst", "Leaves", ".xml");
    // This path resolves to V/secret.xml. With such a file outside the class's folder on the drive
    // and on the working side, the result -1 shows that neither was read.
    putFile("V/Leaves/../secret.xml", leafDocument(9));
    putFile("work/secret.xml", leafDocument(9));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(load(leaves, "..\\secret.xml"), -1);
    EXPECT_NE(capture.text().find("Member name refused for the working folder: ..\\secret.xml"), std::string::npos)
        << capture.text();
    archives()["leaves.tst"]["sub/a.xml"] = leafDocument(6);
    // A name with a drive letter does not load either, and sub/a.xml in the archive is not taken
    // in its place.
    EXPECT_EQ(load(leaves, "c:\\a.xml"), -1);
}

TEST_F(ZipClassClass, StoresTheInstanceFileInTheWorkingFolderAndReadsItsNameInUpperCase)
{
    PLA::CZIPClassClass leaves("CLeaf", "", "leaves.tst", "Leaves", ".xml");
    CLeaf leaf(12, "stored");
    leaf.id = 4;
    ASSERT_TRUE(leaves.storeObject(leaf));
    EXPECT_TRUE(fs::exists(host("work/CLeaf4.xml")));
    CLeaf back;
    back.id = 4;
    SERI::IComplexType* object = &back;
    // There is no import file and no archive member, so the values have to come from the file that
    // storeObject has just written.
    ASSERT_TRUE(leaves.loadObject(object, 4, nullptr, nullptr));
    EXPECT_EQ(back.value, 12);
    EXPECT_EQ(back.label, "stored");

    // The document spells the class name in lower case. The entry answers with it in upper case,
    // while the archive name keeps its spelling.
    const std::string document = "<?xml version=\"1.0\"?><root><CZIPClassClass><Name>\"settings\"</Name>"
                                 "<Directory>\"\"</Directory><ArchiveName>\"s.zip\"</ArchiveName>"
                                 "<ImportFileName>\"S\"</ImportFileName><FileExt>\".xml\"</FileExt>"
                                 "</CZIPClassClass></root>";
    SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CStringBufferReader(document.data(), static_cast<std::int32_t>(document.size())));
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    PLA::CZIPClassClass read;
    input.streamComplexType(read);
    ASSERT_EQ(input.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(read.getClassName(), "SETTINGS");
    EXPECT_EQ(read.getArchiveName(), "s.zip");
}

// ---- record streamers ------------------------------------------------------------------------

class RecordStreamers : public ClassList {};

// Gives the bytes of one record. The references are finished after the object that holds them, and
// the status is read after the flush so that a failed write shows in it. Streamer and writer end
// with the inner scope, before the bytes are returned.
std::string writeRecord(PLA::IClassClass& classClass, SERI::IComplexType& object)
{
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(bytes);
        PLA::CClassClassOutputStreamer output(&writer, &classClass);
        output.streamComplexType(object);
        output.finishReferences();
        output.flush();
        EXPECT_EQ(output.getStatus(), SERI::kStreamGood);
    }
    return bytes;
}

TEST_F(RecordStreamers, ARecordIsTheHeaderAndTheAttributesExceptForEepromClasses)
{
    RecordingClass leaves("CLEAF");
    RecordingClass eeprom("EEPROMLEAF", "Eeprom");
    registerClasses({&leaves, &eeprom});
    CLeaf leaf(-2, "ab");
    leaf.id = 5;
    // The value -2 is FE FF FF FF, low byte first, then comes the text length 2 in two bytes, then
    // "ab", 8 bytes in all. The literal is split before "ab" because a and b are hex digits and
    // would join the escape, and the size is given because the text contains a zero byte.
    const std::string attributes = std::string("\xFE\xFF\xFF\xFF\x02\x00"
                                               "ab",
                                               8);
    // The header is the name length in 2 bytes, the name, the object id in 2 bytes and 4 zero
    // bytes: 2 + 5 + 2 + 4 = 13 for CLeaf. The id 5 follows the name.
    EXPECT_EQ(writeRecord(leaves, leaf), std::string("\x05\x00"
                                                     "CLeaf"
                                                     "\x05\x00"
                                                     "\x00\x00\x00\x00",
                                                     13) +
                                             attributes);
    // The archive name "Eeprom" makes the difference: a class with it stores the bare attributes,
    // without type name or id.
    EXPECT_EQ(writeRecord(eeprom, leaf), attributes);

    struct Case {
        const char* what;
        PLA::IClassClass* classClass;
        std::string record;
        std::int32_t status;
        std::uint16_t id;
    };
    // The id comes from the header, so the Eeprom record leaves it at 0, and the record of another
    // type sets 6 although its type name does not fit. The short record keeps 15 of 21 bytes: the
    // 13 of the header, hence id 5, and 2 of the 4 bytes of the value.
    const Case cases[] = {
        {"a record of the class", &leaves, writeRecord(leaves, leaf), SERI::kStreamGood, 5},
        {"an Eeprom record", &eeprom, attributes, SERI::kStreamGood, 0},
        {"a record of another type", &leaves,
         std::string("\x06\x00"
                     "COther"
                     "\x06\x00"
                     "\x00\x00\x00\x00",
                     14) +
             attributes,
         SERI::kStreamFormatError, 6},
        {"a record cut short", &leaves, writeRecord(leaves, leaf).substr(0, 15), SERI::kStreamReadWriteError, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture capture;
        SERI::CBinaryBufferReader reader;
        // The reader gets a pointer into the record of the case, which lives as long as the table.
        reader.setBuffer(c.record.data(), static_cast<std::int32_t>(c.record.size()));
        PLA::CClassClassInputStreamer input(&reader, c.classClass);
        CLeaf read;
        input.streamComplexType(read);
        EXPECT_EQ(input.getStatus(), c.status);
        EXPECT_EQ(read.id, c.id);
        // A record cut short has no complete value to compare, so status and id are what counts
        // there.
        if (c.status != SERI::kStreamReadWriteError) {
            EXPECT_EQ(read.value, -2) << "the attributes are read also after a type mismatch";
            EXPECT_EQ(read.label, "ab");
        }
    }
}

TEST_F(RecordStreamers, ReferencedObjectsAreStoredOnlyInExchangeModeAndLoadedThroughTheirClass)
{
    RecordingClass holders("CHOLDER");
    RecordingClass parts("PARTS");
    registerClasses({&holders, &parts});
    CLeaf part(3, "p");
    part.id = 9;
    CHolder holder;
    holder.value = 1;
    // The part lives on the stack, so it is borrowed. Its id is set on the reference by hand,
    // because no store has given it one.
    holder.part.borrow(&part);
    holder.part.setTargetId(9);

    // Outside exchange mode the record holds just the reference and the part is not stored. This
    // record, with id 9 in it, is the one read back further down.
    const std::string record = writeRecord(holders, holder);
    EXPECT_TRUE(parts.stored.empty()) << "not in exchange mode";
    EXPECT_EQ(holder.part.getTargetId(), 9);

    // In exchange mode, writing the holder also stores its part through the class PARTS. That
    // class is put in exchange mode for the call and then set back, and the id it gives, 42,
    // replaces 9 in the reference.
    holders.setExchangeMode(true);
    writeRecord(holders, holder);
    EXPECT_EQ(parts.stored, std::vector<std::string>{"CLeaf in exchange"});
    EXPECT_FALSE(parts.isExchangeMode()) << "given back its own flag";
    EXPECT_EQ(holder.part.getTargetId(), 42) << "the stored object's id";

    SERI::CBinaryBufferReader reader;
    reader.setBuffer(record.data(), static_cast<std::int32_t>(record.size()));
    PLA::CClassClassInputStreamer input(&reader, &holders);
    CHolder read;
    input.streamComplexType(read);
    // The references are finished after the holder has been read. The record dates from before the
    // exchange, so PARTS is asked for object 9, which RecordingClass turns into the value 90.
    input.finishReferences();
    ASSERT_EQ(input.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(parts.loaded, std::vector<std::uint16_t>{9});
    ASSERT_NE(read.part.getTarget(), nullptr);
    EXPECT_EQ(static_cast<CLeaf*>(read.part.getTarget())->value, 90);
}

TEST_F(RecordStreamers, AStoredReferenceToAnUnknownClassIsAFormatError)
{
    RecordingClass holders("CHOLDER");
    RecordingClass parts("PARTS");
    registerClasses({&holders, &parts});
    CHolder holder("Unknown");
    std::string record;
    {
        // Written without a class list check: the alias is the writer's own.
        PLA::IClassClass::clearClassList();
        SERI::CBinaryBufferWriter writer(record);
        PLA::CClassClassOutputStreamer output(&writer, &holders);
        output.streamComplexType(holder);
        // This writer leaves out finishReferences, and the alias goes into the record as it
        // stands. The list may be registered again afterwards because it was cleared first.
        output.flush();
        PLA::IClassClass::setClassList(&list);
    }
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    SERI::CBinaryBufferReader reader;
    reader.setBuffer(record.data(), static_cast<std::int32_t>(record.size()));
    PLA::CClassClassInputStreamer input(&reader, &holders);
    CHolder read;
    input.streamComplexType(read);
    input.finishReferences();
    // An unknown class in stored data ends as a status and a trace, not as a fatal assertion like
    // a lookup without a class list.
    EXPECT_EQ(input.getStatus(), SERI::kStreamFormatError);
    EXPECT_NE(capture.text().find("A stored reference names the unknown class Unknown"), std::string::npos)
        << capture.text();
}

// ---- import files that refer to other objects -----------------------------------------------

class ImportWithReferences : public fsatest::MachineRootFixture {
protected:
    void SetUp() override
    {
        MachineRootFixture::SetUp();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        // The holders are a real class over a real archive file, while PARTS is the recorder.
        // setArchive is given a raw pointer, so code that replaces the archive has to call
        // setArchive again.
        archive = std::make_unique<PLA::CFlashFileArchive>("holders.oba");
        holders.setArchive(archive.get());
        list = {&holders, &parts};
        std::sort(list.begin(), list.end(), &PLA::IClassClass::compareByName);
        PLA::IClassClass::setClassList(&list);
    }
    void TearDown() override
    {
        PLA::IClassClass::clearClassList();
        archive.reset();
        FSAI::IAbstractFactory::deleteInstance();
        MachineRootFixture::TearDown();
    }

    PLA::CClassClass holders{nullptr, 8, "CHolder", "holders.oba", "Holder", ".xml"};
    RecordingClass parts{"PARTS"};
    std::unique_ptr<PLA::CFlashFileArchive> archive;
    PLA::IClassClass::ClassList list;
};

TEST_F(ImportWithReferences, AFileIsTakenInOnlyWhenTheObjectsItRefersToAreStored)
{
    // The holder comes first, with id 4 and a reference to object 9 of Parts; the CLeaf it refers
    // to follows as an element of its own under the root.
    const std::string file = "<?xml version=\"1.0\"?><root><CHolder ID=\"4\"><Value>7 </Value>"
                             "<Part v=\"LeafReference\"><Alias>Parts</Alias><ObjectId>9 </ObjectId></Part></CHolder>"
                             "<CLeaf ID=\"9\"><Value>3 </Value><Label>\"p\"</Label></CLeaf></root>";
    for (const bool partStored : {true, false}) {
        SCOPED_TRACE(partStored ? "the part is stored" : "the part cannot be stored");
        std::filesystem::remove(host("work/holders.oba"));
        // The assignment destroys the archive that the class still points to, so setArchive
        // follows at once. The new archive object starts with the old file already removed.
        archive = std::make_unique<PLA::CFlashFileArchive>("holders.oba");
        holders.setArchive(archive.get());
        parts.storeSucceeds = partStored;
        putFile("V/Holder4.xml", file);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        CHolder holder;
        holder.id = 4;
        SERI::IComplexType* object = &holder;
        // With the part refused, the load fails as a whole: the import file stays, and the holder
        // is not stored, so no record refers to a part that was never stored.
        EXPECT_EQ(holders.loadObject(object, 4, nullptr, nullptr), partStored);
        EXPECT_EQ(std::filesystem::exists(host("V/Holder4.xml")), !partStored) << "taken in once, or kept";
        CHolder stored;
        EXPECT_EQ(holders.loadReferencedObject(4, stored), partStored) << "the holder stored only with its part";
        if (!partStored) {
            EXPECT_NE(capture.text().find("PLA/Error/Default> An object that an import file refers to cannot be "
                                          "stored, the file is not taken in: "),
                      std::string::npos)
                << capture.text();
        }
    }
}

// A catalog entry's reader loads by the entry's name; a factory object that no file of that name
// holds and the archive does not hold yet is taken in from the class's import file of its id,
// once; later loads read the archive. Without either, the load fails.
TEST_F(ImportWithReferences, AnEntryByNameIsTakenInFromTheImportFileOfItsId)
{
    const std::string file = "<?xml version=\"1.0\"?><root><CHolder ID=\"4\"><Value>7 </Value>"
                             "<Part v=\"LeafReference\"><Alias>Parts</Alias><ObjectId>9 </ObjectId></Part></CHolder>"
                             "<CLeaf ID=\"9\"><Value>3 </Value><Label>\"p\"</Label></CLeaf></root>";
    putFile("V/Holder4.xml", file);
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load == 0 ? "first load" : "second load");
        // The holder starts with id 0 and gets the 4 that the load asks for. "Zigzag" names no
        // file here, so the import file of id 4 serves the first round and the archive the second.
        CHolder holder;
        SERI::IComplexType* object = &holder;
        ASSERT_TRUE(holders.loadObject(object, 4, nullptr, "Zigzag"));
        EXPECT_EQ(holder.value, 7);
        EXPECT_EQ(holder.getObjectId(), 4);
        EXPECT_FALSE(std::filesystem::exists(host("V/Holder4.xml"))) << "taken in once";
    }
    CHolder missing;
    SERI::IComplexType* object = &missing;
    // There is neither a Holder5.xml nor a stored object 5.
    EXPECT_FALSE(holders.loadObject(object, 5, nullptr, "Satin"));
}

TEST_F(ImportWithReferences, TwoDifferentObjectsOfOneClassUnderOneIdRefuseTheFileWhole)
{
    // The writer writes a referred object after the holder once per reference.
    const auto pairFile = [](const std::string& first, const std::string& second, const std::string& targets) {
        return "<?xml version=\"1.0\"?><root><CHolder ID=\"4\"><Value>7 </Value>"
               "<First v=\"LeafReference\"><Alias>" +
               first + "</Alias><ObjectId>9 </ObjectId></First><Second v=\"LeafReference\"><Alias>" + second +
               "</Alias><ObjectId>9 </ObjectId></Second></CHolder>" + targets + "</root>";
    };
    // Leaves made here differ in id and label alone, so "p" and "q" under one id are two different
    // objects, while "p" twice is one object written twice.
    const auto leaf = [](int id, const char* label) {
        return "<CLeaf ID=\"" + std::to_string(id) + "\"><Value>3 </Value><Label>\"" + label + "\"</Label></CLeaf>";
    };
    struct Case {
        const char* name;
        std::string file;
        bool takenIn;
    };
    // Objects clash when class and id agree but the content differs. In the second case the ID
    // attributes 9 and 10 count, although both references say 9. In the last case the second
    // target belongs to the class CHolder and has id 4, the place of the holder that is being
    // loaded.
    const Case cases[] = {
        {"one part referred to twice", pairFile("Parts", "Parts", leaf(9, "p") + leaf(9, "p")), true},
        {"two parts under their own ids", pairFile("Parts", "Parts", leaf(9, "p") + leaf(10, "q")), true},
        {"parts of two classes under one id", pairFile("Parts", "CHolder", leaf(9, "p") + leaf(9, "q")), true},
        {"two parts under one id", pairFile("Parts", "Parts", leaf(9, "p") + leaf(9, "q")), false},
        {"a part in the holder's place", pairFile("Parts", "CHolder", leaf(9, "p") + leaf(4, "q")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(host("work/holders.oba"));
        archive = std::make_unique<PLA::CFlashFileArchive>("holders.oba");
        holders.setArchive(archive.get());
        // The recorder outlives a round, so its list is emptied before a refused file is checked
        // against it.
        parts.stored.clear();
        putFile("V/Holder4.xml", c.file);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        CPair pair;
        pair.id = 4;
        SERI::IComplexType* object = &pair;
        EXPECT_EQ(holders.loadObject(object, 4, nullptr, nullptr), c.takenIn);
        EXPECT_EQ(std::filesystem::exists(host("V/Holder4.xml")), !c.takenIn) << "taken in once, or kept";
        CPair stored;
        EXPECT_EQ(holders.loadReferencedObject(4, stored), c.takenIn);
        if (c.takenIn) {
            EXPECT_EQ(stored.value, 7);
        } else {
            // The empty list shows that the clash is found before the first part is stored, so
            // there is nothing to take back.
            EXPECT_TRUE(parts.stored.empty()) << "nothing of a refused file is stored";
            EXPECT_NE(
                capture.text().find("PLA/Error/Default> An import file holds two different objects under one id, it "
                                    "is not taken in: "),
                std::string::npos)
                << capture.text();
            EXPECT_NE(capture.text().find("Holder4.xml"), std::string::npos) << capture.text();
        }
    }
}

// ---- a medium without room -------------------------------------------------------------------

// A writer on a full medium: its file is made, as the host makes it, but no byte goes in.
class NoRoomWriter : public FSAI::IWriter {
public:
    explicit NoRoomWriter(std::unique_ptr<FSAI::IWriter> file) : m_file(std::move(file)) {}
    std::int32_t tell() override { return m_file->tell(); }
    bool isOk() const override { return m_good && m_file->isOk(); }
    void seek(std::int32_t offset, std::int32_t origin) override { m_file->seek(offset, origin); }
    // A call with bytes to write takes none of them and makes isOk false. A call with length 0
    // sets isOk back to the state of the wrapped file.
    std::uint32_t write(const void*, std::uint32_t length) override
    {
        m_good = length == 0;
        return 0;
    }

private:
    std::unique_ptr<FSAI::IWriter> m_file;
    bool m_good = true;
};

// The machine's file access on a medium that is full while `full` is set.
class FullMediumFiles : public FSAWin32::CFileAccessFactory {
public:
    std::unique_ptr<FSAI::IWriter> createWriter(std::int32_t medium, const std::string& path, bool truncate) override
    {
        // The base class makes the file before it is wrapped, so the host has a file without
        // content. The archive code has to clear it away after the failed write, which the test
        // below checks.
        std::unique_ptr<FSAI::IWriter> writer = CFileAccessFactory::createWriter(medium, path, truncate);
        if (full) {
            writer = std::make_unique<NoRoomWriter>(std::move(writer));
        }
        return writer;
    }
    // The reported space goes with the failing writer: it is 0 while the medium is full, so a lack
    // of room can be told from a store that fails for another reason.
    std::uint64_t getFreeSpace(std::int32_t medium) override
    {
        return full ? 0 : CFileAccessFactory::getFreeSpace(medium);
    }

    bool full = true;
};

class ImportWithoutRoom : public ImportWithReferences {
protected:
    void SetUp() override
    {
        ImportWithReferences::SetUp();
        // The base fixture has installed its own factory, which is deleted before the new one
        // takes its place. The pointer is kept to switch the medium between full and not full; it
        // owns nothing, and deleteInstance in the base teardown ends the object.
        FSAI::IAbstractFactory::deleteInstance();
        files = new FullMediumFiles;
        FSAI::IAbstractFactory::setInstance(files);
        // The factory data set delivers the import file, so an archive without its object would
        // have lost it.
        std::filesystem::create_directories(host("tmp/factory/V"));
        std::ofstream(host("tmp/factory/V/Holder4.xml"), std::ios::binary) << kFile;
        platform::setFactoryDataFolder(host("tmp/factory").string());
        platform::forgetMendedFactoryFiles();
    }
    void TearDown() override
    {
        // The factory folder and the memory of mended files are process-wide and would otherwise
        // reach into later tests.
        platform::setFactoryDataFolder("");
        platform::forgetMendedFactoryFiles();
        ImportWithReferences::TearDown();
    }

    static constexpr const char* kFile =
        "<?xml version=\"1.0\"?><root><CHolder ID=\"4\"><Value>7 </Value>"
        "<Part v=\"LeafReference\"><Alias>Parts</Alias><ObjectId>9 </ObjectId></Part></CHolder>"
        "<CLeaf ID=\"9\"><Value>3 </Value><Label>\"p\"</Label></CLeaf></root>";
    FullMediumFiles* files = nullptr;
};

// The first record of an archive on a full medium: the archive was never made, and nothing was
// lost. The object serves as read, its import file stays, no archive file is left and none is kept
// as damaged; once there is room, a load takes the file in.
TEST_F(ImportWithoutRoom, AnImportThatFindsNoRoomServesAsReadAndIsTakenInLater)
{
    putFile("V/Holder4.xml", kFile);
    // The second load meets the same state as the first, with the import file in place and no
    // archive, so a load without room can be repeated and gives the same result.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load == 0 ? "first load" : "second load");
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        CHolder holder;
        holder.id = 4;
        SERI::IComplexType* object = &holder;
        EXPECT_TRUE(holders.loadObject(object, 4, nullptr, nullptr));
        EXPECT_EQ(holder.value, 7);
        EXPECT_TRUE(std::filesystem::exists(host("V/Holder4.xml"))) << "kept for a later load";
        EXPECT_FALSE(std::filesystem::exists(host("work/holders.oba"))) << "an archive never made";
        EXPECT_FALSE(std::filesystem::exists(host("work/holders.oba.damaged")));
        EXPECT_NE(
            capture.text().find("PLA/Error/Default> CFlashFileArchive: no room to append a record to holders.oba"),
            std::string::npos)
            << capture.text();
        EXPECT_NE(capture.text().find("PLA/Warning/Default> No room to store the objects of an import file; they are "
                                      "used as read, and the file is taken in at a later load: "),
                  std::string::npos)
            << capture.text();
        // The factory data set holds this file too. An archive taken for one that has lost its
        // records would therefore show up here as mended.
        EXPECT_EQ(capture.text().find("Factory file"), std::string::npos) << "nothing mended: " << capture.text();
        EXPECT_TRUE(archive->getCondition() == PLA::CFlashFileArchive::Condition::missing);
    }

    // The class and the archive object stay the same ones; they take the file in as soon as writes
    // succeed.
    files->full = false;
    CHolder holder;
    holder.id = 4;
    SERI::IComplexType* object = &holder;
    EXPECT_TRUE(holders.loadObject(object, 4, nullptr, nullptr));
    EXPECT_FALSE(std::filesystem::exists(host("V/Holder4.xml"))) << "taken in";
    CHolder stored;
    EXPECT_TRUE(holders.loadReferencedObject(4, stored));
    EXPECT_EQ(stored.value, 7);
}

// A store that fails with room left is refused as before: the file is not taken in.
TEST_F(ImportWithoutRoom, AStoreThatFailsWithRoomLeftStillRefusesTheFile)
{
    files->full = false;
    putFile("V/Holder4.xml", kFile);
    // Here the recorder refuses the part while the medium has room. The trace has to name the
    // refused store and not a lack of room, and the object is not served as read.
    parts.storeSucceeds = false;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CHolder holder;
    holder.id = 4;
    SERI::IComplexType* object = &holder;
    EXPECT_FALSE(holders.loadObject(object, 4, nullptr, nullptr));
    EXPECT_NE(capture.text().find("An object that an import file refers to cannot be stored, the file is not taken in"),
              std::string::npos)
        << capture.text();
    EXPECT_EQ(capture.text().find("No room"), std::string::npos) << capture.text();
}

// ---- copies of stored bytes ------------------------------------------------------------------------

// Copies a holder's stored form byte for byte, as the settings backup copies a stored combination.
class CStoredBytes : public SERI::IComplexType {
public:
    // Answers with the type name of the holder, so that it fits the type name in the header of the
    // stored record.
    const char* getName() const override { return "CHolder"; }
    void serialize(SERI::ISerContext&) override {}
    // Takes the stored bytes in pieces of 16 without interpreting them, until a piece comes back
    // short. A body of 37 bytes gives 16, 16 and 5; one of 32 gives 16, 16 and 0.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override
    {
        streamer.getContext();
        for (;;) {
            std::uint8_t buffer[16] = {};
            const std::int32_t before = streamer.getCurrentPos();
            // A stream that has failed is not read again; the count is then 0 and ends the loop.
            if (streamer.isGood()) {
                streamer.readRaw(buffer, sizeof buffer);
            }
            // The count is taken from the stream position, because the last piece may be shorter
            // than the 16 bytes asked for.
            const std::int32_t delivered = streamer.getCurrentPos() - before;
            if (delivered > 0) {
                bytes.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(delivered));
            }
            if (delivered < static_cast<std::int32_t>(sizeof buffer)) {
                break;
            }
        }
        streamer.endObject();
        return streamer;
    }
    bool readsStoredBytes() const override { return true; }
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }

    std::string bytes;
    std::uint16_t id = 0;
};

// Counts the holders it makes, so a test sees whether a copy needed an object of the class to take
// a file in.
class HolderCreator : public SERI::IComplexTypeFactory {
public:
    std::unique_ptr<SERI::IComplexType> create(const char*) override
    {
        ++made;
        return std::make_unique<CHolder>();
    }
    int made = 0;
};

std::unique_ptr<SERI::IComplexType> makeHolder()
{
    return std::make_unique<CHolder>();
}

class StoredBytesCopies : public ImportWithReferences {
protected:
    static constexpr const char* kHolder =
        "<?xml version=\"1.0\"?><root><CHolder ID=\"4\"><Value>7 </Value>"
        "<Part v=\"LeafReference\"><Alias>Parts</Alias><ObjectId>9 </ObjectId></Part></CHolder>"
        "<CLeaf ID=\"9\"><Value>3 </Value><Label>\"p\"</Label></CLeaf></root>";

    void freshArchive()
    {
        // The file is removed before the new archive object is made, and the class is then pointed
        // at that object because the old one is destroyed.
        fs::remove(host("work/holders.oba"));
        archive = std::make_unique<PLA::CFlashFileArchive>("holders.oba");
        holders.setArchive(archive.get());
    }
    // The copy's bytes; the load answers whether it succeeded.
    std::string copy(PLA::CClassClass& cls, SERI::IComplexTypeFactory* creator, const char* name, bool loads = true)
    {
        // The copy asks for object 4 and has to keep that id, also where the load is expected to
        // fail.
        CStoredBytes copied;
        copied.id = 4;
        SERI::IComplexType* object = &copied;
        EXPECT_EQ(cls.loadObject(object, 4, creator, name), loads);
        EXPECT_EQ(copied.id, 4);
        return copied.bytes;
    }
    // The stored bytes of the holder after a load of the holder itself took its file in.
    std::string storedByAHolder()
    {
        freshArchive();
        putFile("V/Holder4.xml", kHolder);
        CHolder holder;
        holder.id = 4;
        SERI::IComplexType* object = &holder;
        EXPECT_TRUE(holders.loadObject(object, 4, nullptr, nullptr));
        // The holder is stored by now, so this copy needs no creator. The archive is then emptied
        // again, and the caller starts with nothing stored and the expected bytes in hand.
        const std::string bytes = copy(holders, nullptr, nullptr);
        freshArchive();
        return bytes;
    }
};

// A factory object that still waits as its import file has no stored bytes: the file is taken in
// through an object of the class first, exactly as a load of the holder takes it in, and the copy
// gets the bytes that import stored, by the entry's name or by id, then from the archive.
TEST_F(StoredBytesCopies, AWaitingImportFileIsTakenInThroughTheClasssCreatorFirst)
{
    const std::string expected = storedByAHolder();
    ASSERT_FALSE(expected.empty());
    // The cast gives both elements of the list the type const char*; with a bare nullptr the type
    // of the list could not be deduced.
    for (const char* name : {static_cast<const char*>(nullptr), "Zigzag"}) {
        SCOPED_TRACE(name == nullptr ? "by id" : "by the entry's name");
        freshArchive();
        putFile("V/Holder4.xml", kHolder);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        HolderCreator creator;
        EXPECT_EQ(copy(holders, &creator, name), expected);
        // One holder is made for the import. The second copy finds the record in the archive, so
        // the count stays at 1.
        EXPECT_EQ(creator.made, 1);
        EXPECT_FALSE(fs::exists(host("V/Holder4.xml"))) << "taken in once";
        CHolder stored;
        ASSERT_TRUE(holders.loadReferencedObject(4, stored));
        EXPECT_EQ(stored.value, 7);
        EXPECT_NE(stored.part.getTarget(), nullptr) << "with its part";
        EXPECT_EQ(copy(holders, &creator, name), expected) << "the next copy reads the archive";
        EXPECT_EQ(creator.made, 1);
        EXPECT_EQ(capture.text().find("/Error/"), std::string::npos) << capture.text();
        EXPECT_EQ(capture.text().find("/Warning/"), std::string::npos) << capture.text();
    }
}

// Without a creator set on the class, the one its owner registered under the class's name takes the
// file in; without either, the copy fails with an Error that names the file, which stays.
TEST_F(StoredBytesCopies, TheRegisteredCreatorTakesTheFileInAndWithoutOneTheCopyFails)
{
    const std::string expected = storedByAHolder();
    // This class shares the archive name and the import name with the holders but has class id 9
    // instead of 8, so what is stored for the holders is not its own and the import file is
    // needed.
    PLA::CClassClass registered{nullptr, 9, "RegisteredHolder", "holders.oba", "Holder", ".xml"};
    // The call above has replaced the archive twice, so the pointer is fetched after it; an
    // earlier one would point to a destroyed archive.
    registered.setArchive(archive.get());
    // The list is registered by its address, so filling it anew changes what lookups see, and it
    // has to be sorted again.
    list = {&holders, &parts, &registered};
    std::sort(list.begin(), list.end(), &PLA::IClassClass::compareByName);
    // The round without a creator comes first, because a creator stays registered under its name
    // and a second one for that name is refused.
    for (const bool withCreator : {false, true}) {
        SCOPED_TRACE(withCreator ? "registered" : "no creator");
        if (withCreator) {
            ASSERT_TRUE(PLAI::registerClassCreator("RegisteredHolder", &makeHolder));
            EXPECT_FALSE(PLAI::registerClassCreator("RegisteredHolder", &makeHolder)) << "once per name";
        }
        putFile("V/Holder4.xml", kHolder);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        const std::string bytes = copy(registered, nullptr, "Zigzag", withCreator);
        if (withCreator) {
            EXPECT_EQ(bytes, expected);
            EXPECT_FALSE(fs::exists(host("V/Holder4.xml")));
        } else {
            EXPECT_TRUE(bytes.empty());
            EXPECT_NE(
                capture.text().find("PLA/Error/Default> An import file cannot be taken in for a copy of its stored "
                                    "form, the class REGISTEREDHOLDER has no creator: "),
                std::string::npos)
                << capture.text();
            EXPECT_NE(capture.text().find("Holder4.xml"), std::string::npos) << capture.text();
            EXPECT_EQ(fileText(host("V/Holder4.xml")), kHolder) << "the file waits for a later load";
        }
    }
}

// ---- damaged import files of catalog entries ----------------------------------------------------

// The import files that wait under the root for their entry's first load, with the program's
// factory data set beside it: Holder4.xml is delivered, Holder5.xml and the entry's own file
// "Holder\Satin" are not.
class DamagedEntryFiles : public ImportWithReferences {
protected:
    void SetUp() override
    {
        ImportWithReferences::SetUp();
        const fs::path factory = host("tmp/factory");
        fs::create_directories(factory / "V");
        // The temporary stream is closed at the end of the statement, so the factory copy is
        // complete before its folder is made known.
        std::ofstream(factory / "V/Holder4.xml", std::ios::binary) << kFactoryHolder;
        platform::setFactoryDataFolder(factory.string());
    }
    void TearDown() override
    {
        platform::setFactoryDataFolder("");
        platform::forgetMendedFactoryFiles();
        ImportWithReferences::TearDown();
    }

    // Loads the entry of that name and id as its reader does; the holder's value, -1 when the load
    // fails.
    std::int32_t loadEntry(const char* name, std::uint16_t id)
    {
        // The holder's own id is left unset, since name and id are both passed to loadObject; the
        // expectation further down checks that the load fills it in.
        CHolder holder;
        SERI::IComplexType* object = &holder;
        if (!holders.loadObject(object, id, nullptr, name)) {
            return -1;
        }
        EXPECT_EQ(holder.getObjectId(), id);
        EXPECT_NE(holder.part.getTarget(), nullptr) << "with its part";
        return holder.value;
    }

    static constexpr const char* kFactoryHolder =
        "<?xml version=\"1.0\"?><root><CHolder ID=\"4\"><Value>7 </Value>"
        "<Part v=\"LeafReference\"><Alias>Parts</Alias><ObjectId>9 </ObjectId></Part></CHolder>"
        "<CLeaf ID=\"9\"><Value>3 </Value><Label>\"p\"</Label></CLeaf></root>";
};

enum class EntryFileDamage { cut, garbage, flippedBits };

// Works on its own copy of the text and does the same damage on each run, so a caller can compare
// the file kept aside byte for byte.
std::string damagedEntryFile(std::string bytes, EntryFileDamage damage)
{
    switch (damage) {
    case EntryFileDamage::cut:
        bytes.resize(bytes.size() / 2);
        break;
    case EntryFileDamage::garbage:
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // The length stays, and the content becomes a fixed run of values from 0 to 250: index
            // 0 gives 13, index 1 gives 7932 % 251 = 151.
            bytes[i] = static_cast<char>((i * 7919u + 13u) % 251u);
        }
        break;
    case EntryFileDamage::flippedBits:
        // The first quarter stays readable, and from there one byte in five is changed. XOR with a
        // value other than 0 changes each byte it meets; the character 3C, for example, becomes
        // 66.
        for (std::size_t i = bytes.size() / 4; i < bytes.size(); i += 5) {
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        }
        break;
    }
    return bytes;
}

// A factory import file damaged before its entry was first loaded is named, kept aside and replaced
// by its factory copy, which is taken in; the next load reads the archive and mends nothing.
TEST_F(DamagedEntryFiles, AFactoryFileIsKeptAsideAndItsFactoryCopyTakenIn)
{
    const struct {
        const char* name;
        EntryFileDamage damage;
    } cases[] = {
        {"cut", EntryFileDamage::cut},
        {"garbage", EntryFileDamage::garbage},
        {"flipped bits", EntryFileDamage::flippedBits},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The archive and the .damaged file are gone by now, and the memory of mended files goes
        // too, or a round would find traces of the one before.
        fs::remove(host("work/holders.oba"));
        fs::remove(host("V/Holder4.xml.damaged"));
        archive = std::make_unique<PLA::CFlashFileArchive>("holders.oba");
        holders.setArchive(archive.get());
        platform::forgetMendedFactoryFiles();
        const std::string bytes = damagedEntryFile(kFactoryHolder, c.damage);
        putFile("V/Holder4.xml", bytes);
        {
            kvdtest::TraceCapture capture(kvdtest::TraceController::console);
            // The 7 comes from the factory copy, which takes the place of the damaged file and is
            // then used up like any other import file.
            EXPECT_EQ(loadEntry("Zigzag", 4), 7);
            EXPECT_NE(capture.text().find("PLA/Error/Default> Factory file V/Holder4.xml cannot be read: kept as "
                                          "V/Holder4.xml.damaged; its factory copy is used"),
                      std::string::npos)
                << capture.text();
        }
        EXPECT_EQ(fileText(host("V/Holder4.xml.damaged")), bytes);
        EXPECT_FALSE(fs::exists(host("V/Holder4.xml"))) << "the factory copy is taken in";

        // This capture starts after the first one has ended with its scope, so an Error of the
        // mending load is not taken for one of the second load.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(loadEntry("Zigzag", 4), 7);
        EXPECT_EQ(capture.text().find("/Error/"), std::string::npos) << capture.text();
    }
}

// A damaged file that the factory data set does not deliver has no copy: it is named, stays as it
// is, and the entry does not load.
TEST_F(DamagedEntryFiles, AFileWithoutFactoryCopyIsNamedAndStays)
{
    std::string holder5 = kFactoryHolder;
    // The replacement is as long as the text it replaces and makes the document one for object 5,
    // which the factory folder does not hold.
    holder5.replace(holder5.find("ID=\"4\""), 6, "ID=\"5\"");
    // These are two places that a load by name can take an entry from: the import name with the
    // id, and the import name as a folder with the entry's name in it.
    const struct {
        const char* file;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"V/Holder5.xml", damagedEntryFile(holder5, EntryFileDamage::cut),
         "An import file cannot be read, it is not taken in: v:\\Holder5.xml"},
        {"V/Holder/Satin", damagedEntryFile(holder5, EntryFileDamage::cut),
         "An import file cannot be read, it is not taken in: v:\\Holder\\Satin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Both files are removed first, so the one written next is the one that the load finds.
        fs::remove(host("V/Holder5.xml"));
        fs::remove(host("V/Holder/Satin"));
        putFile(c.file, c.bytes);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(loadEntry("Satin", 5), -1);
        EXPECT_NE(capture.text().find(std::string("PLA/Error/Default> ") + c.error), std::string::npos)
            << capture.text();
        EXPECT_EQ(capture.text().find("Factory file"), std::string::npos) << capture.text();
        EXPECT_EQ(fileText(host(c.file)), c.bytes);
        // Without a factory copy nothing is renamed: the damaged bytes stay under their own name,
        // and no second file appears beside them.
        EXPECT_FALSE(fs::exists(host(std::string(c.file) + ".damaged")));
    }
}
} // namespace

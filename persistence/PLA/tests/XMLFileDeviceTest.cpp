// The XML-file device over a "Practical" ZIP archive on a fresh machine root: its answers to each
// request, the space it offers on disks of several sizes, and the device registered with the real
// storage-device manager, listed, searched and read through the blocking catalog.
#include "persistence/PLA/CXMLFileDevice.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/IMsgReceiverList.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CXMLFileDeviceReader.h"
#include "persistence/PLA/CXMLFileDeviceWriter.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/SDD/tests/SddTestSupport.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the device against archives and host files written under a temporary machine root and
// checks each answer through a callback object that keeps the last one. The fixture replaces the
// process-wide file access with one whose disk sizes the test sets, so the space figures can be
// worked out exactly. The announced initial free space is process-wide too, which makes the order
// of the space cases matter. Requests to the bare device are checked as soon as they return; the
// manager's fixture has to let a registration settle before the blocking catalog is used.
constexpr std::uint16_t kInitialFreeSpaceId = 430;
constexpr std::uint16_t kLongProperty = 2;

// The host's file access on a disk of the sizes the test sets.
class CSizedDisk : public FSAWin32::CFileAccessFactory {
public:
    // The argument is ignored in both overrides, so every drive reports the same sizes; the rest
    // of the file access is inherited unchanged.
    std::uint64_t getFreeSpace(std::int32_t) override { return freeBytes; }
    std::uint64_t getTotalSpace(std::int32_t) override { return totalBytes; }

    std::uint64_t freeBytes = 0;
    std::uint64_t totalBytes = 0;
};

// Makes the value the last known one of KVD_FLASH_INITIAL_FREE_SPACE, as a delivered
// parameter-changed message does.
void announceInitialFreeSpace(std::int32_t value)
{
    // Delivery to an empty receiver list is enough to make the value known. Nothing here takes it
    // back, so later space cases start from it.
    PARI::CMsgPARParameterChanged message(PARI::ParameterConstPtr(pcctest::longProperty(kInitialFreeSpaceId, value)));
    MSGI::IMsgReceiverList nobody;
    message.deliver(nobody, 0);
}

// Keeps the last answer; the device answers within each request, on the caller's thread.
class CLastAnswer : public SDDI::ILogicDeviceClientCB {
public:
    // Empty until the first answer, then the kind of the latest one. The pointers and the name
    // below are not cleared by other answers: after an "entry" followed by an "error", entry still
    // holds the earlier one, so kind has to be checked first.
    std::string kind;
    PCC::CatalogEntryPtr entry;
    PCC::CatalogFolderPtr folder;
    std::string name;
    SDDI::DeviceCatalogReaderPtr reader;
    SDDI::DeviceCatalogWriterPtr writer;

    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) override { kind = "changed"; }
    void logicDeviceError() override { kind = "error"; }
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& received) override
    {
        kind = "entry";
        entry = received;
    }
    void logicDeviceReceiveEntryName(const std::string& received) override
    {
        kind = "name";
        name = received;
    }
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& received) override
    {
        kind = "folder";
        folder = received;
    }
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& received) override
    {
        kind = "reader";
        reader = received;
    }
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& received) override
    {
        kind = "writer";
        writer = received;
    }
    void logicDeviceSuccess() override { kind = "success"; }
};

std::vector<std::string> namesIn(const PCC::CatalogFolderPtr& folder)
{
    // The names keep the order in which the folder yields its children, so a comparison with a
    // list also checks the folder's own sorting.
    PCC::CCatalogFolder::NodeList children;
    folder->getChildren(PCC::kAllProperties, true, children);
    std::vector<std::string> names;
    for (const PCC::CatalogNodePtr& child : children) {
        names.push_back(child->getNodeName() + (child->isEntry() ? "" : "/"));
    }
    return names;
}

PCC::CatalogEntryPtr entryIn(const PCC::CatalogFolderPtr& folder, const std::string& name)
{
    // Gives null both for an unknown name and for a folder. The null test must come first, as
    // isEntry() is called through the pointer, and the cast is valid only once the node is known
    // to be an entry.
    const PCC::CatalogNodePtr node = folder->findChild(name);
    return node.isNull() || !node->isEntry() ? PCC::CatalogEntryPtr()
                                             : PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(node.get()));
}

class XMLFileDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous factory is deleted before the sized disk takes its place. The raw pointer
        // in disk serves only to set the sizes; the fixture does not delete it itself.
        FSAI::IAbstractFactory::deleteInstance();
        disk = new CSizedDisk;
        FSAI::IAbstractFactory::setInstance(disk);
        device = MMU::CRcPtr<PLA::CXMLFileDevice>(new PLA::CXMLFileDevice("Practical"));
    }

    // The root of a newly opened catalog.
    PCC::CatalogFolderPtr open()
    {
        // The callback object can live on the stack because the answer arrives before openCatalog
        // returns. EXPECT is used since ASSERT cannot leave a function that returns a value; with
        // any other answer the folder returned is null.
        CLastAnswer answer;
        device->openCatalog(&answer);
        EXPECT_EQ(answer.kind, "folder");
        return answer.folder;
    }

    // Members are destroyed in reverse order: the device goes first, then the archive handler, and
    // the machine root with its files last.
    fsatest::MachineFilesRoot files{"kvd-xmldevice"};
    PLA::CZIPFileHandler zipFiles;
    CSizedDisk* disk = nullptr;
    MMU::CRcPtr<PLA::CXMLFileDevice> device;
};

TEST_F(XMLFileDevice, AnswersEachRequestAsItsFactoryAndFilesAllow)
{
    // All three designs are in the archive, but only 3.exp also has a host file. Deleting works on
    // that host file, never on the archive.
    files.put("work/Practical.zip", platest::makeZip({{"3.exp", "x"}, {"17.exp", "x"}, {"abc.exp", "x"}}));
    files.put("work/Practical/3.exp", "host copy");
    const PCC::CatalogFolderPtr root = open();
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(root->getNodeName(), "Practical");
    EXPECT_TRUE(root->getParent().isNull());
    // The order is that of text, not of numbers: "17.exp" precedes "3.exp" because '1' sorts
    // before '3'.
    EXPECT_EQ(namesIn(root), (std::vector<std::string>{"17.exp", "3.exp", "abc.exp"}));

    struct Case {
        const char* request;
        std::function<void(SDDI::ILogicDeviceClientCB*)> send;
        const char* answer;
    };
    // The cases share one device and one root and must run in this order: "delete host file"
    // removes the only copy of 3.exp, which is why the same request fails next. The lambdas
    // capture by reference and look up their entry when they run, not when the table is built.
    const Case cases[] = {
        {"reader without entry", [&](auto* c) { device->openCatalogEntryReader(PCC::CatalogEntryPtr(), c); }, "error"},
        {"writer without entry", [&](auto* c) { device->openCatalogEntryWriter(PCC::CatalogEntryPtr(), c); }, "error"},
        {"reader", [&](auto* c) { device->openCatalogEntryReader(entryIn(root, "3.exp"), c); }, "reader"},
        {"writer", [&](auto* c) { device->openCatalogEntryWriter(entryIn(root, "3.exp"), c); }, "writer"},
        {"new entry", [&](auto* c) { device->createCatalogEntry("n.xml", SDDI::SharedParamSetPtr(), root, c); },
         "entry"},
        {"entry outside", [&](auto* c) { device->createCatalogEntry("../n.xml", SDDI::SharedParamSetPtr(), root, c); },
         "error"},
        {"entry without folder",
         [&](auto* c) { device->createCatalogEntry("n.xml", SDDI::SharedParamSetPtr(), PCC::CatalogFolderPtr(), c); },
         "error"},
        {"new folder", [&](auto* c) { device->createCatalogFolder("New", root, c); }, "error"},
        {"delete folder", [&](auto* c) { device->deleteCatalogFolder("sub", root, c); }, "error"},
        {"change folder", [&](auto* c) { device->changeCatalogFolder(root, SDDI::SharedParamSetPtr(), c); }, "error"},
        {"delete outside", [&](auto* c) { device->deleteCatalogEntry("../3.exp", root, c); }, "error"},
        {"delete host file", [&](auto* c) { device->deleteCatalogEntry("3.exp", root, c); }, "success"},
        {"delete it again", [&](auto* c) { device->deleteCatalogEntry("3.exp", root, c); }, "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // A new object for each case, so that a missing answer shows as an empty kind and not as
        // that of the case before.
        CLastAnswer answer;
        c.send(&answer);
        EXPECT_EQ(answer.kind, c.answer);
    }
    EXPECT_FALSE(std::filesystem::exists(files.path() / "work/Practical/3.exp"));

    CLastAnswer answer;
    // 17.exp has no host file, yet a reader and a writer are handed out: both answers come before
    // any content is read or written. The casts below are unchecked and rely on the device
    // creating exactly these two types.
    device->openCatalogEntryReader(entryIn(root, "17.exp"), &answer);
    ASSERT_FALSE(answer.reader.isNull());
    EXPECT_EQ(static_cast<PLA::CXMLFileDeviceReader&>(*answer.reader).getFileName(), "17.exp")
        << "readers take the entry's name alone";
    device->openCatalogEntryWriter(entryIn(root, "17.exp"), &answer);
    ASSERT_FALSE(answer.writer.isNull());
    // The writer's name is made of the base path, the folder's name and the entry's name, and the
    // first two are both "Practical" here. Deleting an entry works one level higher, on
    // work/Practical/3.exp.
    EXPECT_EQ(static_cast<PLA::CXMLFileDeviceWriter&>(*answer.writer).getFileName(), "Practical\\Practical\\17.exp");
}

TEST_F(XMLFileDevice, AUniqueNameIsOneAboveTheHighestLeadingNumberAndTheListingSurvivesIt)
{
    struct Case {
        const char* device;
        std::vector<platest::ZipMember> members;
        const char* name;
    };
    // Leading digits are compared as numbers: 3 and 17 give 17 + 1 = 18, and abc.exp adds nothing.
    // In "Lettered" the 9 of x9.exp is not at the start, so no number is found and the answer is 0
    // + 1 = 1. "Huge" gives 2147483647 + 1, a sum that no longer fits a signed 32-bit integer.
    const Case cases[] = {
        {"Numbered", {{"3.exp", "x"}, {"17.exp", "x"}, {"abc.exp", "x"}}, "18"},
        {"Lettered", {{"abc.exp", "x"}, {"x9.exp", "x"}}, "1"},
        {"Empty", {}, "1"},
        // Beyond 32 bits: counted as the largest 32-bit number, without overflow.
        {"Huge", {{"3.exp", "x"}, {"99999999999.exp", "x"}}, "2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        files.put(std::string("work/") + c.device + ".zip", platest::makeZip(c.members));
        // Each case has its own device, named after its archive; the fixture's device is not
        // involved.
        const MMU::CRcPtr<PLA::CXMLFileDevice> numbered(new PLA::CXMLFileDevice(c.device));
        CLastAnswer root;
        numbered->openCatalog(&root);
        // Listing first makes sure the folder holds its children before a name is asked for, so
        // the count at the end of the loop can show whether the request lost them.
        ASSERT_EQ(namesIn(root.folder).size(), c.members.size());

        CLastAnswer answer;
        numbered->makeUniqueEntryName(root.folder, &answer);
        EXPECT_EQ(answer.name, c.name);
        // Asking reserves nothing: as no entry was created in between, the same name comes back.
        numbered->makeUniqueEntryName(root.folder, &answer);
        EXPECT_EQ(answer.name, c.name) << "the folder is listed anew for the second name";
        EXPECT_EQ(namesIn(root.folder).size(), c.members.size()) << "asking for a name leaves the listing in place";
    }
}

TEST_F(XMLFileDevice, ChangingAnEntryKeepsThePropertiesAndDiscardingDeletesOnlyThePlainNamedFile)
{
    files.put("work/Practical.zip", platest::makeZip({{"3.exp", "x"}, {"m.xml", platest::memberWithMetaParams(7)}}));
    // This is the writer's path, with the folder's name twice. It is the file that discarding a
    // change removes.
    files.put("work/Practical/Practical/3.exp", "written by the device's writer");
    const PCC::CatalogFolderPtr root = open();
    ASSERT_EQ(namesIn(root).size(), 2u);

    const SDDI::SharedParamSetPtr properties(new SDDI::CSharedParamSet);
    PARI::CRwParamSet changes;
    changes.addParameter(pcctest::longProperty(kLongProperty, 5));
    *properties = changes;

    CLastAnswer answer;
    // The third argument decides about the file: false leaves it alone, true deletes it.
    device->changeCatalogEntry(entryIn(root, "3.exp"), properties, false, &answer);
    ASSERT_EQ(answer.kind, "entry");
    EXPECT_EQ(answer.entry->getProperty(kLongProperty)->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(),
              5);
    EXPECT_TRUE(std::filesystem::exists(files.path() / "work/Practical/Practical/3.exp"));

    // The entry is looked up again for every request, since a change makes the folder read its
    // children anew and an entry fetched earlier need not be among them.
    device->changeCatalogEntry(entryIn(root, "3.exp"), properties, false, &answer);
    EXPECT_EQ(answer.kind, "entry") << "the entry is found again in the re-read folder";

    // The answer is still "entry" although the file is deleted, because the entry itself is listed
    // from the archive.
    device->changeCatalogEntry(entryIn(root, "3.exp"), properties, true, &answer);
    EXPECT_EQ(answer.kind, "entry");
    EXPECT_FALSE(std::filesystem::exists(files.path() / "work/Practical/Practical/3.exp"));
    device->changeCatalogEntry(entryIn(root, "3.exp"), properties, true, &answer);
    EXPECT_EQ(answer.kind, "error") << "the file to discard is gone";

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // A listed member is named by its archive, a "|" and its own name. Discarding refuses such a
    // name and traces the refusal, so the archive is not touched.
    device->changeCatalogEntry(entryIn(root, "Practical.zip|m.xml"), properties, true, &answer);
    EXPECT_EQ(answer.kind, "error") << "an archive member has no file of its own";
    EXPECT_NE(capture.text().find("changeCatalogEntry: name refused: \"Practical.zip|m.xml\""), std::string::npos)
        << capture.text();
    device->changeCatalogEntry(entryIn(root, "3.exp"), SDDI::SharedParamSetPtr(), false, &answer);
    EXPECT_EQ(answer.kind, "error") << "no properties, no change";
}

TEST_F(XMLFileDevice, OffersTheDisksBytesBoundedByTheInitialFreeSpaceOr2400000)
{
    struct Case {
        const char* name;
        std::uint64_t total;
        std::uint64_t free;
        bool announce;
        std::int32_t initial;
        float user;
        float available;
    };
    constexpr std::uint64_t kHuge = 5'000'000'000ULL; // beyond 32 bits
    // The unset cases must stay at the top, because an announced value remains known. A limit
    // above 0 bounds both figures: with the default, the small disk gives min(1000000, 2400000) =
    // 1000000 in total and min(400000, 2400000) = 400000 free. An announced 3000000 replaces the
    // default and is not capped by it. Zero and negative values mean no limit, so the disk's own
    // sizes come through.
    const Case cases[] = {
        {"unset, large disk", 10'000'000, 9'000'000, false, 0, 2'400'000.0F, 2'400'000.0F},
        {"unset, small disk", 1'000'000, 400'000, false, 0, 1'000'000.0F, 400'000.0F},
        {"unset, huge disk", kHuge, kHuge, false, 0, 2'400'000.0F, 2'400'000.0F},
        {"unset, full disk", 10'000'000, 0, false, 0, 2'400'000.0F, 0.0F},
        {"set below the default", 10'000'000, 9'000'000, true, 1'000'000, 1'000'000.0F, 1'000'000.0F},
        {"set above the default", 10'000'000, 9'000'000, true, 3'000'000, 3'000'000.0F, 3'000'000.0F},
        {"set to 0: the disk", 10'000'000, 9'000'000, true, 0, 10'000'000.0F, 9'000'000.0F},
        {"negative: the disk", 10'000'000, 200, true, -5, 10'000'000.0F, 200.0F},
        {"set to 0, huge disk", kHuge, kHuge - 1000, true, 0, static_cast<float>(kHuge),
         static_cast<float>(kHuge - 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        disk->totalBytes = c.total;
        disk->freeBytes = c.free;
        if (c.announce) {
            announceInitialFreeSpace(c.initial);
        }
        EXPECT_EQ(device->getTotalSpace(), c.user);
        EXPECT_EQ(device->getFreeSpace(), c.available);
        EXPECT_LE(device->getFreeSpace(), device->getTotalSpace());
        // Exact comparison of floats works here because both sides convert the same integer. Near
        // 5000000000 a float moves in steps of 512, so kHuge - 1000 = 4999999000 becomes
        // 4999998976 on either side.
        EXPECT_EQ(device->getTotalDiskSpace(), static_cast<float>(c.total));
        EXPECT_EQ(device->getFreeDiskSpace(), static_cast<float>(c.free));
        // Guards the order of the table: an announcement made earlier in the process would turn
        // the unset cases into set ones, and this check would say so.
        if (!c.announce) {
            EXPECT_TRUE(PARI::CMsgPARParameterChanged::getParameter(kInitialFreeSpaceId).isNull())
                << "unset cases come before the first announcement";
        }
    }
    EXPECT_EQ(device->getName(), "Practical");
    EXPECT_TRUE(device->isAvailable());
}

// The device as the machine's components reach it: registered with the real manager and used
// through the blocking catalog from the test's thread.
class XMLFileDeviceThroughTheManager : public sddtest::InstalledDeviceManagerFixture {
protected:
    // Built before the manager (the fixture's SetUp), removed after it.
    fsatest::MachineFilesRoot files{"kvd-practical"};
    PLA::CZIPFileHandler zipFiles;
};

TEST_F(XMLFileDeviceThroughTheManager, ListsSearchesAndReadsTheArchive)
{
    // The "sub/" member only makes the folder appear; what the folder contains is read from
    // work/Practical/sub.zip.
    files.put("work/Practical.zip", platest::makeZip({{"a.xml", platest::memberWithMetaParams(7), true},
                                                      {"b.xml", platest::memberWithMetaParams(8)},
                                                      {"4.exp", "design"},
                                                      {"sub/", ""}}));
    files.put("work/Practical/sub.zip", platest::makeZip({{"c.xml", platest::memberWithMetaParams(9)},
                                                          {"d.xml", platest::memberWithMetaParams(7)}}));
    files.put("work/Practical/4.exp", "host copy");
    const MMU::CRcPtr<PLA::CXMLFileDevice> practical(new PLA::CXMLFileDevice("Practical"));
    // The catalog below finds the device by its name, so the registration has to be settled before
    // the catalog is created.
    manager->registerDevice(practical.get());
    settle();

    SDDI::CSynchronousStorageDeviceCatalog catalog("Practical");
    const PCC::CatalogFolderPtr root = catalog.getRootFolder();
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(root->getNodeName(), "Practical");
    // At the top are a.xml, b.xml and 4.exp, which makes 3; the folder itself is not counted.
    // Going into sub adds c.xml and d.xml, which makes 5.
    EXPECT_EQ(catalog.countEntries(root, false), 3);
    EXPECT_EQ(catalog.countEntries(root, true), 5);

    // The value 9 occurs in c.xml alone, so the result does not depend on the search order; 7
    // would match both a.xml and d.xml. The hit lies in sub, so the search has to descend into
    // folders.
    const PCC::CatalogNodePtr nine = catalog.findNode(root, pcctest::longProperty(kLongProperty, 9));
    ASSERT_FALSE(nine.isNull());
    EXPECT_EQ(nine->getNodeName(), "Practical\\sub.zip|c.xml");

    const PCC::CatalogEntryPtr member = entryIn(root, "Practical.zip|a.xml");
    ASSERT_FALSE(member.isNull());
    const SDDI::DeviceCatalogReaderPtr reader = catalog.openReader(member);
    ASSERT_FALSE(reader.isNull());
    seritest::CLeaf leaf;
    ASSERT_TRUE(reader->readObject(leaf));
    EXPECT_EQ(leaf.label, "zip");

    // Only the host copy goes. 4.exp stays a member of the archive, which is why the recursive
    // count below is still 5.
    EXPECT_TRUE(catalog.deleteCatalogEntry(entryIn(root, "4.exp")));
    EXPECT_FALSE(std::filesystem::exists(files.path() / "work/Practical/4.exp"));
    EXPECT_FALSE(catalog.deleteCatalogEntry(member)) << "an archive member is not deleted";
    EXPECT_EQ(catalog.countEntries(root, true), 5) << "the archive still lists the design";

    // The manager outlives the test's body, so the device is taken out and the removal settled
    // before the local pointer to it is released.
    manager->unregisterDevice(practical.get());
    settle();
}

} // namespace

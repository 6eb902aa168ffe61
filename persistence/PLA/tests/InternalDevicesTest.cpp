// The internal drive's logic devices against a real storage handler on its own thread and the real
// storage-device manager: the root folder found in the top list (and the missing list reported),
// the filter of openCatalogPF, the offered space and its recording at the first entry, entries and
// folders made and removed, unique names, and the objects of file-based and archive-based entries
// written, read back and discarded through the devices' readers and writers.
#include "persistence/PLA/CArchiveBasedDevice.h"
#include "persistence/PLA/CFileBasedDevice.h"

#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/testsupport/CTestWinThreadHolder.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLA/CArchiveBasedDeviceNodeFactory.h"
#include "persistence/PLA/CArchiveBasedDeviceReader.h"
#include "persistence/PLA/CArchiveBasedDeviceWriter.h"
#include "persistence/PLA/CFileBasedDeviceNodeFactory.h"
#include "persistence/PLA/CFileBasedDeviceReader.h"
#include "persistence/PLA/tests/NodePropertySupport.h"
#include "persistence/PLA/tests/StorageHandlerFixture.h"
#include "persistence/SDD/CDeviceMGR.h"
#include "persistence/SDD/tests/SddTestSupport.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "platform/testsupport/BuildPaths.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using sddtest::CWaitingClient;
using Kind = CWaitingClient::Kind;
using Answer = CWaitingClient::Answer;
using platest::kObjectId;
using platest::kStringValue;
using platest::parameter;

// Like kStitches below, this is both the family name given to a device and the class under which
// SetUp enters the family's child lists.
constexpr const char* kDesigns = "INTERN_EBY_DESIGNS";
constexpr const char* kStitches = "INTERN_SEW_STITCHES";
// The path lies below the drive "V:\", and the device adds its own folder's name to it. The reader
// of an entry in "MyDesign" thus reports this path with "\MyDesign" at its end.
constexpr const char* kDesignsPath = "EBY_DATA\\INTERN_EBY_DESIGNS\\EmbroideryUserDesigns";
constexpr std::uint16_t kInitialFreeSpace = 430; // KVD_FLASH_INITIAL_FREE_SPACE
constexpr std::uint16_t kUserSpace = 615;        // KVD_FLASH_USER_SPACE
constexpr std::uint16_t kClassName = 201;        // KVD_PERSISTENT_CLASS_NAME
// 4 * 1024 * 1024 bytes: the space that a device offers as long as no value for kUserSpace has
// been sent.
constexpr double kDefaultSpace = 4194304.0;

// Asks the folder and not its factory, so the names are what a user of the device gets to see.
// Folders are marked with a trailing "/", and the order is kept.
std::vector<std::string> childNames(const PCC::CatalogFolderPtr& folder)
{
    PCC::CCatalogFolder::NodeList children;
    folder->getChildren(PCC::kAllProperties, true, children);
    std::vector<std::string> names;
    for (const PCC::CatalogNodePtr& child : children) {
        names.push_back(child->getNodeName() + (child->isEntry() ? "" : "/"));
    }
    return names;
}

// A device whose host disk the test sets.
template <class Device>
class CTestDevice : public Device {
public:
    using Device::Device;

    // Atomic, because the test's thread sets it while the device may be asked from the manager's
    // thread.
    std::atomic<std::int64_t> freeBytes{100000000};

protected:
    // Replaces the query of the host's disk, so that the expected numbers do not depend on the
    // machine that runs the tests.
    std::int64_t getFreeDiskBytes() override { return freeBytes.load(); }
};

using FileDevice = CTestDevice<PLA::CFileBasedDevice>;
using ArchiveDevice = CTestDevice<PLA::CArchiveBasedDevice>;

// Adds to the storage handler what a device needs around it: the window thread's holder, the
// thread manager, the persistence thread registered as a worker, and the storage-device manager.
// No top list is stored yet; seedTopList() does that.
class InternalDevices : public platest::StorageHandlerFixture {
protected:
    void SetUp() override
    {
        StorageHandlerFixture::SetUp();
        // The instance is a member of the fixture, so TearDown has to withdraw it before the
        // fixture is destroyed.
        THMI::IWinThread::setInstance(&m_holder);
        THM::CThreadMGR::createInstance();
        // The persistence thread sends the parameters that a test sets, as a worker thread.
        THM::CThreadMGR::instance()->registerThread(thread, "PLA");
        // Messages go out at once, as after the start-up.
        ASSERT_TRUE(runners.runOn(thread, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        manager = std::make_unique<SDD::CDeviceMGR>();
        // The families' free ids begin above their top lists' ids 1 to 3; the stitch entries of
        // "SewAlphabets" are objects of that class.
        std::string designs = platest::entry(40, kDesigns, "Catalogs.oba");
        // Nine characters are exchanged for nine, so the rest of the entry stays as it is. Without
        // this the first folders created would be given the ids 1 to 3, which belong to the top
        // lists.
        designs.replace(designs.find("<e>1 </e>"), 9, "<e>4 </e>");
        std::string stitches = platest::entry(41, kStitches, "Catalogs.oba");
        stitches.replace(stitches.find("<e>1 </e>"), 9, "<e>4 </e>");
        // "SewAlphabets" and "Personal" are classes of stitch objects. The second is needed by the
        // archive test whose entry names its class in a property instead of taking that of its
        // folder.
        start(designs + stitches + platest::entry(42, "SewAlphabets", "Stitches.oba") +
              platest::entry(43, "Personal", "Stitches.oba"));
    }
    void TearDown() override
    {
        // Taken down in the reverse of SetUp: the device manager goes while the thread manager
        // still exists, and the storage handler of the base fixture goes last.
        manager.reset();
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        StorageHandlerFixture::TearDown();
    }

    MMU::CRcPtr<FileDevice> designDevice(const char* folder = "MyDesign")
    {
        // The device is given the handler that is current now. A test that calls restart() has to
        // make its devices afterwards, or they would hold a pointer to the old handler. The
        // folder's name is also the device's name, and 3 is the level of its top list.
        return MMU::CRcPtr<FileDevice>(new FileDevice(kDesigns, folder, 3, handler.get(), kDesignsPath));
    }
    MMU::CRcPtr<ArchiveDevice> stitchDevice()
    {
        // The stitch device sits at level 2 of its family and takes the same kind of handler
        // pointer, so it too must be made after a restart.
        return MMU::CRcPtr<ArchiveDevice>(
            new ArchiveDevice(kStitches, "SewAlphabets", 2, handler.get(), "SEW_DATA\\INTERN_SEW_STITCHES"));
    }
    // Stores the device's top list with root folders of these names.
    template <class Factory>
    void seedTopList(PLA::CInternalStorage& device, const std::vector<std::string>& folders)
    {
        // The factory works on the device itself, so the list goes under the device's own family
        // and level. The commit replaces a list that is already there: devices of one family and
        // level share it, and seeding through one of them removes the roots seeded through
        // another.
        Factory top(SDDI::SharedParamSetPtr(), device);
        ASSERT_TRUE(top.commit());
        for (const std::string& folder : folders) {
            ASSERT_FALSE(top.createFolder(folder).isNull()) << folder;
        }
    }
    // The device registered with the manager, as its users reach it.
    SDDI::ILogicDevice* registered(SDDI::ILogicDeviceProvider& device)
    {
        // Registering takes effect on the manager's side some time later, so the test lets the
        // manager settle before it looks the device up. A test that registers a device must
        // unregister it and settle again before the device goes out of scope.
        manager->registerDevice(&device);
        sddtest::settle(*manager);
        SDDI::ILogicDevice* found = sddtest::findDevice(*manager, device.getName().c_str());
        EXPECT_NE(found, nullptr);
        return found;
    }
    template <class Request>
    Answer ask(Request&& request)
    {
        // One client serves the whole test and await() hands back its next answer, so requests go
        // one at a time. The client's count of answers runs on over the test, which lets a test
        // prove that no request was answered twice.
        request(&client);
        return client.await();
    }
    PCC::CatalogFolderPtr openRoot(SDDI::ILogicDeviceRequest& device)
    {
        const Answer root = ask([&](CWaitingClient* c) { device.openCatalog(c); });
        // A wrong kind of answer is recorded but does not stop the test, so a caller that goes on
        // to use the folder checks it for null where that matters.
        EXPECT_EQ(root.kind, Kind::folder);
        return root.folder;
    }
    // The last known value of the parameter, or -1.
    static std::int32_t knownLong(std::uint16_t id)
    {
        // Before a value has been sent there is no parameter, and the result is -1. That differs
        // from a recorded free space, which is 0 or more.
        const PARI::ParameterConstPtr known = PARI::CMsgPARParameterChanged::getParameter(id);
        return known.isNull() ? -1 : known->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong();
    }
    void sendLong(std::uint16_t id, std::int32_t value)
    {
        // The message has to be sent from the registered persistence thread. The lambda refers to
        // the arguments of this function, so it must have finished before the function returns.
        ASSERT_TRUE(runners.runOn(thread, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            const PARI::ParameterPtr changed(new PARI::CParameter(id));
            // The value goes into the temporary layer, the same one that knownLong() reads.
            changed->setTempValue(value);
            sender.send(PARI::ParameterConstPtr(changed.get()));
        }));
    }

    std::unique_ptr<SDD::CDeviceMGR> manager;
    // Outlives the manager, which TearDown drops before the members are destroyed, so an answer
    // that comes late still finds its client.
    CWaitingClient client;

private:
    THMI::CTestWinThreadHolder m_holder;
};

TEST_F(InternalDevices, AMissingTopListIsADataErrorAndOpenCatalogAnswersAnError)
{
    const auto device = designDevice();
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // No list has been stored, so the device cannot find its root. The client must still be
    // answered, and the count below shows that it is answered once.
    EXPECT_EQ(ask([&](CWaitingClient* c) { device->openCatalog(c); }).kind, Kind::error);
    EXPECT_NE(capture.text().find("PLA/Error/Default> Catalog was not loaded"), std::string::npos) << capture.text();
    EXPECT_EQ(dataErrors(), std::vector<std::string>{"3/1 Catalog was not loaded"});
    EXPECT_EQ(client.answers(), 1);
}

TEST_F(InternalDevices, OpenCatalogAnswersTheRootOfTheDevicesNameReadAgainAtEveryRequest)
{
    // The name differs from that of the stored folder in case alone. The root found keeps the
    // spelling of the stored list.
    const auto device = designDevice("mYdEsIgN");
    seedTopList<PLA::CFileBasedDeviceNodeFactory>(*device, {"Motifs", "MyDesign"});
    const PCC::CatalogFolderPtr root = openRoot(*device);
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(root->getNodeName(), "MyDesign") << "found without regard to case";
    // The folder was found in a top list, yet it has no parent: for its users the device begins
    // here.
    EXPECT_EQ(root->getParent().get(), nullptr);

    const auto other = designDevice("EbyAlphabets");
    // The list exists but holds no root of this name. That is an error for the client and no data
    // error, as the last check of the test confirms.
    EXPECT_EQ(ask([&](CWaitingClient* c) { other->openCatalog(c); }).kind, Kind::error) << "not in the top list";
    // Stores a new list in place of the one with "Motifs" and "MyDesign". The same device object
    // then finds its root, so it cannot have kept the list of the failed request.
    seedTopList<PLA::CFileBasedDeviceNodeFactory>(*other, {"EbyAlphabets"});
    EXPECT_EQ(openRoot(*other)->getNodeName(), "EbyAlphabets") << "the list is loaded again";
    EXPECT_EQ(client.answers(), 3) << "one answer per request";
    EXPECT_TRUE(dataErrors().empty());
}

TEST_F(InternalDevices, OpenCatalogPFFiltersTheEntriesUntilOpenCatalogForgetsTheFilter)
{
    const auto device = designDevice();
    seedTopList<PLA::CFileBasedDeviceNodeFactory>(*device, {"MyDesign"});
    const PCC::CatalogFolderPtr root = openRoot(*device);
    // Both entries carry the property but with different values, so the filter has to compare
    // values and not merely ask whether the property exists.
    for (const char* value : {"red", "blue"}) {
        PARI::CRwParamSet properties;
        properties.addParameter(parameter(kStringValue, new PARI::CVariant(value)));
        ASSERT_FALSE(root->getFactory()->createEntry(std::string(value) + ".exp", properties).isNull());
    }
    ASSERT_FALSE(root->getFactory()->createFolder("Sub").isNull());

    PARI::CRwParamSet filter;
    filter.addParameter(parameter(kStringValue, new PARI::CVariant("red")));
    const Answer filtered = ask([&](CWaitingClient* c) { device->openCatalogPF(filter, c); });
    ASSERT_EQ(filtered.kind, Kind::folder);
    EXPECT_EQ(childNames(filtered.folder), (std::vector<std::string>{"red.exp", "Sub/"})) << "folders are kept";

    // A plain openCatalog() on the same device brings "blue.exp" back: the filter of the request
    // before is not kept.
    EXPECT_EQ(childNames(openRoot(*device)), (std::vector<std::string>{"red.exp", "blue.exp", "Sub/"}));
}

// Through the storage-device manager, whose thread sends the recorded free space.
TEST_F(InternalDevices, TheOfferedSpaceIsTheUserSpaceLessWhatTheDiskLostSinceTheFirstEntry)
{
    const auto device = designDevice();
    seedTopList<PLA::CFileBasedDeviceNodeFactory>(*device, {"MyDesign"});
    SDDI::ILogicDevice* logic = registered(*device);
    ASSERT_NE(logic, nullptr);
    EXPECT_FLOAT_EQ(logic->getFreeSpace(), kDefaultSpace) << "nothing recorded: nothing lost";
    EXPECT_FLOAT_EQ(logic->getTotalSpace(), kDefaultSpace);
    // With nothing recorded there is no loss to subtract, whatever the disk reports.
    device->freeBytes = -5;
    EXPECT_FLOAT_EQ(device->getFreeSpace(), kDefaultSpace) << "a negative disk counts as 0";
    device->freeBytes = 50000000;

    const PCC::CatalogFolderPtr root = openRoot(*logic);
    // Making the first entry is what records the free space, so the disk is set to its starting
    // value before this call.
    ASSERT_EQ(ask([&](CWaitingClient* c) { logic->createCatalogEntry("a.exp", {}, root, c); }).kind, Kind::entry);
    EXPECT_EQ(knownLong(kInitialFreeSpace), 50000000) << "recorded at the first entry";
    device->freeBytes = 50000000 - 1000;
    // 50000000 - 49999000 = 1000 bytes lost, and these are taken off the 4194304.
    EXPECT_FLOAT_EQ(logic->getFreeSpace(), kDefaultSpace - 1000);
    ASSERT_EQ(ask([&](CWaitingClient* c) { logic->createCatalogEntry("b.exp", {}, root, c); }).kind, Kind::entry);
    // The second entry is made while the disk shows 49999000. Recording that value would hide the
    // 1000 bytes already used.
    EXPECT_EQ(knownLong(kInitialFreeSpace), 50000000) << "recorded once only";

    struct Case {
        std::int64_t disk;
        double offered;
    };
    const Case cases[] = {
        {50000000 - 4194304, 0.0},        // the whole user space lost
        {50000000 - 5000000, 0.0},        // more than that: nothing, not less
        {50000000 + 7000, kDefaultSpace}, // the disk gained: no more than the user space
        {-1, 0.0},                        // an unknown disk counts as empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disk);
        device->freeBytes = c.disk;
        // With the recorded 50000000 the four cases lose 4194304, 5000000, -7000 and 50000000
        // bytes. The second and the last would go below 0, and the third would go above the user
        // space without the limits.
        EXPECT_FLOAT_EQ(logic->getFreeSpace(), static_cast<float>(c.offered));
    }
    // A user space that is sent takes the place of the default for the total and for the offered
    // space alike; the recorded free space stays as it was.
    sendLong(kUserSpace, 1000000);
    device->freeBytes = 50000000 - 300;
    EXPECT_FLOAT_EQ(logic->getTotalSpace(), 1000000.0F);
    EXPECT_FLOAT_EQ(logic->getFreeSpace(), 1000000.0F - 300);
    // The manager refers to the device, which is a local of this test, so the test takes it out
    // and waits for the manager before the device is destroyed.
    manager->unregisterDevice(device.get());
    sddtest::settle(*manager);
}

// The recorded value is a parameter of 32 bits with a sign, while the disk is counted in 64 bits.
// The test takes both sides of that border.
TEST_F(InternalDevices, AFreeSpaceBeyondALongIsRecordedAsTheLargestLong)
{
    const auto device = designDevice();
    seedTopList<PLA::CFileBasedDeviceNodeFactory>(*device, {"MyDesign"});
    SDDI::ILogicDevice* logic = registered(*device);
    ASSERT_NE(logic, nullptr);
    device->freeBytes = 10'000'000'000;
    const PCC::CatalogFolderPtr root = openRoot(*logic);
    ASSERT_EQ(ask([&](CWaitingClient* c) { logic->createCatalogEntry("a.exp", {}, root, c); }).kind, Kind::entry);
    EXPECT_EQ(knownLong(kInitialFreeSpace), 2147483647);
    // The disk still shows 10000000000 against the recorded 2147483647, so the difference counts
    // as a gain and the full user space is offered.
    EXPECT_FLOAT_EQ(logic->getFreeSpace(), kDefaultSpace);
    device->freeBytes = 1'000'000'000;
    // 2147483647 - 1000000000 = 1147483647 bytes lost, far above the 4194304 of the user space.
    EXPECT_FLOAT_EQ(logic->getFreeSpace(), 0.0F) << "the disk lost far more than the user space";
    manager->unregisterDevice(device.get());
    sddtest::settle(*manager);
}

TEST_F(InternalDevices, EntriesAndFoldersAreMadeAndRemovedThroughTheManager)
{
    const auto device = designDevice();
    seedTopList<PLA::CFileBasedDeviceNodeFactory>(*device, {"MyDesign"});
    SDDI::ILogicDevice* logic = registered(*device);
    ASSERT_NE(logic, nullptr);
    const PCC::CatalogFolderPtr root = openRoot(*logic);
    ASSERT_FALSE(root.isNull());

    const Answer folder = ask([&](CWaitingClient* c) { logic->createCatalogFolder("Flowers", root, c); });
    ASSERT_EQ(folder.kind, Kind::folder);
    EXPECT_EQ(folder.folder->getNodeName(), "Flowers");
    // The folder from the answer before serves as the parent, so the entry goes into "Flowers" and
    // does not show in the root's listing further down.
    const Answer entry = ask([&](CWaitingClient* c) { logic->createCatalogEntry("rose.exp", {}, folder.folder, c); });
    ASSERT_EQ(entry.kind, Kind::entry);
    // The names with a parent folder, a separator or a drive colon, and the empty one, would lead
    // out of the folder or name nothing. Both kinds of creation have to answer each of them with
    // an error.
    for (const char* refused : {"..", "..\\..\\registry\\x", "a/b", "", "c:x"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(ask([&](CWaitingClient* c) { logic->createCatalogEntry(refused, {}, root, c); }).kind, Kind::error);
        EXPECT_EQ(ask([&](CWaitingClient* c) { logic->createCatalogFolder(refused, root, c); }).kind, Kind::error);
    }
    EXPECT_EQ(ask([&](CWaitingClient* c) { logic->createCatalogFolder("Flowers", root, c); }).kind, Kind::error)
        << "the name is taken";
    // The root is opened again, so the listing comes from the stored list. It shows that the
    // refused names and the second "Flowers" left nothing behind.
    EXPECT_EQ(childNames(openRoot(*logic)), std::vector<std::string>{"Flowers/"});

    // The entry goes first and the folder after it, each with an answer of its own.
    EXPECT_EQ(ask([&](CWaitingClient* c) { logic->deleteCatalogEntry("rose.exp", folder.folder, c); }).kind,
              Kind::success);
    EXPECT_EQ(ask([&](CWaitingClient* c) { logic->deleteCatalogFolder("Flowers", root, c); }).kind, Kind::success);
    EXPECT_TRUE(childNames(openRoot(*logic)).empty());

    // An archive-based device keeps its folders, and says so.
    const auto stitches = stitchDevice();
    seedTopList<PLA::CArchiveBasedDeviceNodeFactory>(*stitches, {"SewAlphabets"});
    SDDI::ILogicDevice* archive = registered(*stitches);
    ASSERT_NE(archive, nullptr);
    const PCC::CatalogFolderPtr stitchRoot = openRoot(*archive);
    ASSERT_EQ(ask([&](CWaitingClient* c) { archive->createCatalogFolder("Old", stitchRoot, c); }).kind, Kind::folder);
    // The answer must be an error and not a silent success, since the folder is still listed
    // afterwards.
    EXPECT_EQ(ask([&](CWaitingClient* c) { archive->deleteCatalogFolder("Old", stitchRoot, c); }).kind, Kind::error);
    EXPECT_EQ(childNames(openRoot(*archive)), std::vector<std::string>{"Old/"});
    // The two devices are of different types, so the list needs the common base. Both have to be
    // out of the manager before they are destroyed at the end of the test.
    for (SDDI::ILogicDeviceProvider* provider : {static_cast<SDDI::ILogicDeviceProvider*>(device.get()),
                                                 static_cast<SDDI::ILogicDeviceProvider*>(stitches.get())}) {
        manager->unregisterDevice(provider);
    }
    sddtest::settle(*manager);
}

// A new name is the largest number found in the folder, plus one. A file-based device puts its
// folder's name before the number; an archive-based one uses the bare number.
TEST_F(InternalDevices, UniqueNamesFollowTheLargestNumberInTheFolder)
{
    struct Case {
        bool archive;
        const char* folder;
        std::vector<std::string> children;
        const char* expected;
    };
    const Case cases[] = {
        {false, "MyDesign", {"MyDesign3.exp", "MyDesign12.exp"}, "MyDesign13.exp"},
        {false, "MyDesign", {"MyDesign9.exp", "Rose.exp", "MyDesign.exp"}, "MyDesign10.exp"},
        {false, "MyDesign", {"MyDesign99999999999999.exp"}, "MyDesign2147483648.exp"},
        {false, "EmbroideryUserDesigns", {}, "EmbroideryUserDesigns1"},
        {false, "EmbroideryUserDesigns", {"xEmbroideryUserDesigns4"}, "EmbroideryUserDesigns5"},
        {true, "SewAlphabets", {"3", "17"}, "18"},
        {true, "SewAlphabets", {"Bold", "Thin"}, "1"},
        {true, "SewAlphabets", {"7x", "x9"}, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + std::string(c.archive ? " archive" : " files"));
        MMU::CRcPtr<PLA::CInternalStorage> device;
        if (c.archive) {
            device = MMU::CRcPtr<PLA::CInternalStorage>(
                new ArchiveDevice(kStitches, c.folder, 2, handler.get(), "SEW_DATA\\INTERN_SEW_STITCHES"));
            // Each case stores a new top list with a newly made folder, so the children of the
            // cases before it cannot influence the number.
            seedTopList<PLA::CArchiveBasedDeviceNodeFactory>(*device, {c.folder});
        } else {
            device =
                MMU::CRcPtr<PLA::CInternalStorage>(new FileDevice(kDesigns, c.folder, 3, handler.get(), kDesignsPath));
            seedTopList<PLA::CFileBasedDeviceNodeFactory>(*device, {c.folder});
        }
        const PCC::CatalogFolderPtr root = openRoot(*device);
        ASSERT_FALSE(root.isNull());
        for (const std::string& child : c.children) {
            // The children are made through the folder's factory, which takes the names as they
            // are.
            ASSERT_FALSE(root->getFactory()->createEntry(child).isNull()) << child;
        }
        const Answer name = ask([&](CWaitingClient* cb) { device->makeUniqueEntryName(root, cb); });
        ASSERT_EQ(name.kind, Kind::name);
        EXPECT_EQ(name.name, c.expected);
    }
}

// Follows one entry through its whole life: a file is written, read, left with a copy by the
// reading, and removed together with that copy when the entry is changed with its data discarded.
TEST_F(InternalDevices, AFileEntryIsWrittenReadBackAndDiscarded)
{
    const auto device = designDevice();
    seedTopList<PLA::CFileBasedDeviceNodeFactory>(*device, {"MyDesign"});
    const PCC::CatalogFolderPtr root = openRoot(*device);
    const PCC::CatalogEntryPtr entry = root->getFactory()->createEntry("rose.exp");
    ASSERT_FALSE(entry.isNull());

    const Answer writer = ask([&](CWaitingClient* c) { device->openCatalogEntryWriter(entry, c); });
    ASSERT_EQ(writer.kind, Kind::writer);
    EXPECT_STREQ(writer.writer->getName(), "FILE_BASESD_DEVICE_WRITER");
    const seritest::CLeaf written(42, "petals");
    // writeObject() takes an object that it may alter, so a copy is handed in and the original
    // stays for the comparison.
    seritest::CLeaf stored = written;
    ASSERT_TRUE(writer.writer->writeObject(stored));
    // In the entry's folder, made with the folders above it, where the reader looks first.
    const std::string inFolder = "V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/MyDesign/rose.exp";
    EXPECT_TRUE(std::filesystem::exists(host(inFolder)));
    EXPECT_FALSE(std::filesystem::exists(host("work/rose.exp")));

    const Answer reader = ask([&](CWaitingClient* c) { device->openCatalogEntryReader(entry, c); });
    ASSERT_EQ(reader.kind, Kind::reader);
    // The cast is unchecked. It relies on a file-based device giving file-based readers, which the
    // name checked next bears out.
    const auto& fileReader = static_cast<const PLA::CFileBasedDeviceReader&>(*reader.reader);
    EXPECT_STREQ(fileReader.getName(), "FILE_BASESD_DEVICE_READER");
    EXPECT_EQ(fileReader.getFileName(), "rose.exp");
    EXPECT_EQ(fileReader.getPathName(), std::string(kDesignsPath) + "\\MyDesign");
    seritest::CLeaf read;
    ASSERT_TRUE(reader.reader->readObject(read));
    EXPECT_EQ(read, written);
    // The copy that reading leaves lies in the copies' folder of the working folder, under the
    // entry's folder path; none under the bare name.
    const std::string copy = "work/~kvd-copies/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/MyDesign/rose.exp";
    // The copy must equal the file in the entry's folder byte for byte.
    EXPECT_EQ(fileText(host(copy)), fileText(host(inFolder)));
    EXPECT_FALSE(std::filesystem::exists(host("work/rose.exp")));

    PARI::CRwParamSet change;
    change.addParameter(parameter(kStringValue, new PARI::CVariant("kept")));
    const SDDI::SharedParamSetPtr changes(new SDDI::CSharedParamSet(change));
    // The third argument asks for the entry's data to be discarded. The two calls at the end of
    // the test show the difference: with true a missing file is an error, with false the
    // properties change and no file is needed.
    const Answer changed = ask([&](CWaitingClient* c) { device->changeCatalogEntry(entry, changes, true, c); });
    ASSERT_EQ(changed.kind, Kind::entry);
    EXPECT_FALSE(std::filesystem::exists(host(inFolder))) << "the data is discarded";
    EXPECT_FALSE(std::filesystem::exists(host(copy))) << "with the copy that reading made";
    // The reader was opened while the file existed. It must not serve the old content from
    // something that it kept.
    EXPECT_FALSE(reader.reader->readObject(read));
    EXPECT_EQ(ask([&](CWaitingClient* c) { device->changeCatalogEntry(entry, changes, true, c); }).kind, Kind::error)
        << "no file left to discard";
    EXPECT_EQ(ask([&](CWaitingClient* c) { device->changeCatalogEntry(entry, changes, false, c); }).kind, Kind::entry);
}

// Two entries of one name in different folders have files of their own, and copies of their own;
// a file of the working folder named as an entry is none of the entry's (the machine's own files
// lie there) and stays.
TEST_F(InternalDevices, FileEntriesOfOneNameInTwoFoldersKeepTheirOwnFiles)
{
    const auto motifs = designDevice("Motifs");
    const auto mine = designDevice("MyDesign");
    // One list serves both devices, as they share family and level. Seeding through each of them
    // in turn would leave the second root alone in the list.
    seedTopList<PLA::CFileBasedDeviceNodeFactory>(*mine, {"Motifs", "MyDesign"});
    std::vector<PCC::CatalogEntryPtr> entries;
    std::int32_t label = 1;
    for (const auto& device : {motifs, mine}) {
        const PCC::CatalogFolderPtr root = openRoot(*device);
        entries.push_back(root->getFactory()->createEntry("rose.exp"));
        ASSERT_FALSE(entries.back().isNull());
        const Answer writer = ask([&](CWaitingClient* c) { device->openCatalogEntryWriter(entries.back(), c); });
        ASSERT_EQ(writer.kind, Kind::writer);
        // The number and the label differ between the devices: 1 with "Motifs" and 2 with
        // "MyDesign". A mix-up of the two files would therefore show in the content.
        seritest::CLeaf written(label++, device->getName());
        ASSERT_TRUE(writer.writer->writeObject(written));
    }
    label = 1;
    // The reading starts after both entries have been written. Had they shared one file, the first
    // entry would now give the content of the second.
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const auto& device = index == 0 ? motifs : mine;
        const Answer reader = ask([&](CWaitingClient* c) { device->openCatalogEntryReader(entries[index], c); });
        ASSERT_EQ(reader.kind, Kind::reader);
        seritest::CLeaf read;
        ASSERT_TRUE(reader.reader->readObject(read));
        EXPECT_EQ(read, seritest::CLeaf(label++, device->getName()));
    }

    const std::string copies = "work/~kvd-copies/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/";
    // Reading leaves copies, and two entries of one name must not share one, or a later read could
    // give the other entry's design.
    EXPECT_NE(fileText(host(copies + "Motifs/rose.exp")), fileText(host(copies + "MyDesign/rose.exp")));

    const PCC::CatalogEntryPtr old = openRoot(*mine)->getFactory()->createEntry("old.exp");
    // The entry "old.exp" has no file of its own, and the one laid here just bears its name.
    // Discarding has to report failure and must not take this file for the entry's.
    putFile("work/old.exp", "x");
    EXPECT_FALSE(mine->discardEntryData(old)) << "nothing of the entry's";
    EXPECT_EQ(fileText(host("work/old.exp")), "x");
}

TEST_F(InternalDevices, AnArchiveEntryIsStoredUnderItsClassAndObjectIdReadBackAndDiscarded)
{
    const auto device = stitchDevice();
    seedTopList<PLA::CArchiveBasedDeviceNodeFactory>(*device, {"SewAlphabets"});
    const PCC::CatalogFolderPtr root = openRoot(*device);
    PARI::CRwParamSet personal;
    // This property names a class for the entry's object, which then takes precedence over the
    // class named as the folder. The second case below expects "Personal" although its entry lies
    // in "SewAlphabets".
    personal.addParameter(parameter(kClassName, new PARI::CVariant("Personal")));
    struct Case {
        const char* name;
        const PARI::CRwParamSet* properties;
        const char* className;
    };
    const PARI::CRwParamSet none;
    const Case cases[] = {{"Bold", &none, "SewAlphabets"}, {"Mine", &personal, "Personal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PCC::CatalogEntryPtr entry = root->getFactory()->createEntry(c.name, *c.properties);
        ASSERT_FALSE(entry.isNull());
        const Answer writer = ask([&](CWaitingClient* cb) { device->openCatalogEntryWriter(entry, cb); });
        ASSERT_EQ(writer.kind, Kind::writer);
        const auto& archiveWriter = static_cast<const PLA::CArchiveBasedDeviceWriter&>(*writer.writer);
        EXPECT_STREQ(archiveWriter.getName(), "ARCHIVE_BASESD_DEVICE_WRITER");
        EXPECT_EQ(archiveWriter.getClassName(), c.className);
        EXPECT_NE(archiveWriter.getObjectId(), 0);
        seritest::CLeaf written(7, c.name);
        ASSERT_TRUE(writer.writer->writeObject(written));
        // The object came without the entry's id. The writer puts it in, which is how the entry
        // and its stored object stay tied together.
        EXPECT_EQ(written.id, archiveWriter.getObjectId());

        seritest::CLeaf stored;
        stored.id = archiveWriter.getObjectId();
        // Asks the handler itself, with the class and the id, so the check does not depend on the
        // device's reader making the same choice as its writer.
        EXPECT_TRUE(handler->loadObject(stored, c.className)) << "stored as an object of the class";
        EXPECT_EQ(stored.label, c.name);

        const Answer reader = ask([&](CWaitingClient* cb) { device->openCatalogEntryReader(entry, cb); });
        ASSERT_EQ(reader.kind, Kind::reader);
        EXPECT_STREQ(reader.reader->getName(), "ARCHIVE_BASESD_DEVICE_READER");
        seritest::CLeaf read;
        ASSERT_TRUE(reader.reader->readObject(read));
        EXPECT_EQ(read, seritest::CLeaf(7, c.name));

        // Deletes the stored object. The entry stays in the list, and the reader opened before
        // finds nothing more.
        EXPECT_TRUE(device->discardEntryData(entry));
        EXPECT_FALSE(reader.reader->readObject(read)) << "the object is gone";
    }

    // An entry that names no object gets neither reader nor writer; one whose id is 0 stores
    // nothing.
    const PCC::CatalogEntryPtr loose(new PCC::CCatalogEntry("Loose", root.get()));
    EXPECT_EQ(ask([&](CWaitingClient* c) { device->openCatalogEntryWriter(loose, c); }).kind, Kind::error);
    EXPECT_EQ(ask([&](CWaitingClient* c) { device->openCatalogEntryReader(loose, c); }).kind, Kind::error);
    EXPECT_FALSE(device->discardEntryData(loose));
    // With the property present, even as 0, a writer is handed out; the refusal comes later, when
    // something is written.
    loose->setProperty(PARI::ParameterConstPtr(parameter(kObjectId, new PARI::CVariant(0)).get()));
    const Answer zero = ask([&](CWaitingClient* c) { device->openCatalogEntryWriter(loose, c); });
    ASSERT_EQ(zero.kind, Kind::writer);
    seritest::CLeaf unwritten(1);
    EXPECT_FALSE(zero.writer->writeObject(unwritten));
}

// The names of entries are a PC's, and the working folder holds the machine's own files, which
// the file access matches without regard to case: an entry named as one of them, in any case,
// writes, reads, copies, renames and deletes only its own file and copy. An entry whose file is
// missing reads nothing, not the machine's file of its name.
TEST_F(InternalDevices, EntriesNamedAsTheMachinesFilesReachOnlyTheirOwnFileAndCopy)
{
    const std::vector<std::string> machineFiles = {"EEPROM", "Parameters.oba", "SewStitches.oba", "startupscripts.zip"};
    // Every file of the working folder but the copies, with its bytes; the archives that keep the
    // devices' lists and the class catalog change with the entries and are only listed.
    const auto workFiles = [this] {
        std::map<std::string, std::string> files;
        for (const auto& item : std::filesystem::recursive_directory_iterator(host("work"))) {
            const std::string name = std::filesystem::relative(item.path(), host("work")).string();
            if (item.is_regular_file() && name.rfind("~kvd-copies", 0) != 0) {
                // Two archives are entered with empty text: their presence is compared, their
                // bytes are not. Any other file must stay as it was, byte for byte.
                files[name] = name == "Catalogs.oba" || name == "ClassCatalog.oba" ? "" : fileText(item.path());
            }
        }
        return files;
    };
    struct Case {
        const char* name;
        const char* renamed;
    };
    // Each case creates an entry under one machine file's name and renames it to another's, mostly
    // with different case. Both the creation and the rename thus get their chance to hit a file of
    // the machine.
    const Case cases[] = {{"EEPROM", "PARAMETERS.OBA"},
                          {"parameters.oba", "eeprom"},
                          {"SEWSTITCHES.OBA", "StartUpScripts.Zip"},
                          {"startupscripts.zip", "SewStitches.oba"}};
    const auto device = designDevice();
    seedTopList<PLA::CFileBasedDeviceNodeFactory>(*device, {"MyDesign"});
    // These files are laid down after the top list is stored and before the snapshot below, so
    // every later difference comes from the entries.
    for (const std::string& name : machineFiles) {
        putFile("work/" + name, "the machine's " + name);
    }
    const std::map<std::string, std::string> before = workFiles();
    const std::string folder = "V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/MyDesign/";
    const std::string copies = "work/~kvd-copies/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/MyDesign/";
    std::int32_t label = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PCC::CatalogFolderPtr root = openRoot(*device);
        PCC::IChildNodeFactory& factory = *root->getFactory();
        PCC::CatalogEntryPtr entry = factory.createEntry(c.name);
        ASSERT_FALSE(entry.isNull());
        seritest::CLeaf missing;
        // A reader is given although the entry has no file yet; the failure comes with the read.
        // Falling back to the machine's file of the same name would make this read succeed.
        const Answer early = ask([&](CWaitingClient* cb) { device->openCatalogEntryReader(entry, cb); });
        ASSERT_EQ(early.kind, Kind::reader);
        EXPECT_FALSE(early.reader->readObject(missing)) << "no file of its own yet";

        const seritest::CLeaf written(label++, c.name);
        seritest::CLeaf stored = written;
        const Answer writer = ask([&](CWaitingClient* cb) { device->openCatalogEntryWriter(entry, cb); });
        ASSERT_EQ(writer.kind, Kind::writer);
        ASSERT_TRUE(writer.writer->writeObject(stored));
        const Answer reader = ask([&](CWaitingClient* cb) { device->openCatalogEntryReader(entry, cb); });
        ASSERT_EQ(reader.kind, Kind::reader);
        seritest::CLeaf read;
        ASSERT_TRUE(reader.reader->readObject(read));
        EXPECT_EQ(read, written);
        // This copy is made by the read just before, and the rename has to deal with it: a copy
        // left under the old name could later be read as the content of a new entry of that name.
        EXPECT_TRUE(std::filesystem::exists(host(copies + c.name)));

        ASSERT_TRUE(factory.renameNode(*entry, c.renamed));
        EXPECT_FALSE(std::filesystem::exists(host(folder + c.name)));
        EXPECT_FALSE(std::filesystem::exists(host(copies + c.name))) << "the old copy goes";
        // The same entry object is used after the rename. It carries the new name now, so the
        // reader must find the moved file with the old content.
        const Answer renamed = ask([&](CWaitingClient* cb) { device->openCatalogEntryReader(entry, cb); });
        ASSERT_EQ(renamed.kind, Kind::reader);
        seritest::CLeaf again;
        ASSERT_TRUE(renamed.reader->readObject(again));
        EXPECT_EQ(again, written);

        ASSERT_TRUE(factory.removeEntry(c.renamed));
        EXPECT_FALSE(std::filesystem::exists(host(folder + c.renamed)));
        EXPECT_FALSE(std::filesystem::exists(host(copies + c.renamed)));
        // At the end of each case the working folder must be as it was before the first one, which
        // covers the old name and the new one together.
        EXPECT_EQ(workFiles(), before);
    }
    // Discarding an entry's data reaches no file of the machine's either.
    const PCC::CatalogEntryPtr loose = openRoot(*device)->getFactory()->createEntry("Eeprom");
    ASSERT_FALSE(loose.isNull());
    // The entry has no file, so there is nothing to discard, and the machine's "EEPROM" must not
    // be taken for it.
    EXPECT_FALSE(device->discardEntryData(loose));
    EXPECT_EQ(workFiles(), before);
}

// Names read from the stored lists are outside input: one that would leave the device's folder
// reaches no file.
TEST_F(InternalDevices, EntriesWhoseNamesAreNotPlainReachNoFile)
{
    const auto device = designDevice();
    seedTopList<PLA::CFileBasedDeviceNodeFactory>(*device, {"MyDesign"});
    const PCC::CatalogFolderPtr root = openRoot(*device);
    // The factory would refuse to create a folder of this name, so it is put together by hand, as
    // a stored list could bring it in.
    const PCC::CatalogFolderPtr up(new PCC::CCatalogFolder(
        "..", root.get(), std::make_unique<PLA::CFileBasedDeviceNodeFactory>(SDDI::SharedParamSetPtr(), *device)));
    putFile("work/victim.exp", "x");
    // Two ways out of the folder: the first entry carries the path in its own name, the second has
    // a plain name below a folder named "..". The check therefore has to cover the folders above
    // an entry too.
    for (const PCC::CatalogEntryPtr& entry :
         {PCC::CatalogEntryPtr(new PCC::CCatalogEntry("..\\work\\victim.exp", root.get())),
          PCC::CatalogEntryPtr(new PCC::CCatalogEntry("victim.exp", up.get()))}) {
        SCOPED_TRACE(entry->getNodeName());
        // The request itself is refused. That is stricter than for a missing file, where a reader
        // is given and just the read fails.
        EXPECT_EQ(ask([&](CWaitingClient* c) { device->openCatalogEntryReader(entry, c); }).kind, Kind::error);
        EXPECT_EQ(ask([&](CWaitingClient* c) { device->openCatalogEntryWriter(entry, c); }).kind, Kind::error);
    }
    EXPECT_FALSE(
        device->discardEntryData(PCC::CatalogEntryPtr(new PCC::CCatalogEntry("..\\work\\victim.exp", root.get()))));
    EXPECT_TRUE(std::filesystem::exists(host("work/victim.exp")));
}

// The factory data: a fresh machine's devices list their root folders, empty but for the factory
// design of "MyDesign".
TEST_F(InternalDevices, TheFactoryDataGivesEveryDeviceItsEmptyRootFolder)
{
    const std::filesystem::path data = kvdtest::factoryDataDir();
    std::filesystem::copy(data / "V", host("V"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    restart();
    // Made after the restart, since a device is given the handler that is current when it is
    // built.
    const auto designs = designDevice();
    const auto stitches = stitchDevice();
    for (PLA::CInternalStorage* device :
         {static_cast<PLA::CInternalStorage*>(designs.get()), static_cast<PLA::CInternalStorage*>(stitches.get())}) {
        SCOPED_TRACE(device->getName());
        const PCC::CatalogFolderPtr root = openRoot(*device);
        ASSERT_FALSE(root.isNull());
        EXPECT_EQ(root->getNodeName(), device->getName());
        const std::vector<std::string> factoryEntries =
            device == designs.get() ? std::vector<std::string>{"MyDesign1.exp"} : std::vector<std::string>{};
        // The stitch root is empty here. Both lists must also have loaded without a data error,
        // which the last check of the test confirms.
        EXPECT_EQ(childNames(root), factoryEntries);
    }
    // A design's entry reports its file's size, which the stored list does not keep.
    const PCC::CatalogFolderPtr mine = openRoot(*designs);
    ASSERT_FALSE(mine.isNull());
    // Taken by value, so the nodes stay alive independently of the list that the factory holds.
    const PCC::IChildNodeFactory::NodeList children = mine->getFactory()->getChildren();
    ASSERT_EQ(children.size(), 1U);
    const auto size =
        std::filesystem::file_size(host("V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/MyDesign/MyDesign1.exp"));
    // Keeps the comparison below from passing with 0 on both sides.
    EXPECT_GT(size, 0U);
    EXPECT_EQ(static_cast<std::uintmax_t>(children.front()->getSize()), size);
    EXPECT_TRUE(dataErrors().empty());
}

} // namespace

// The storage-device catalog over the real storage-device manager and the memory stick's host
// folder on a fresh machine root: opening the device and listing it, a second opening of the
// shown device, reading, creating and writing, deleting and naming entries with the device's own
// answers, a device that appears after it was asked for, its loss and return, and an opening
// before the catalog was initialised. The manager answers on its own thread.
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "persistence/SDD/CDeviceMGR.h"
#include "persistence/SDD/DeviceEvents.h"
#include "persistence/SDD/tests/SddTestSupport.h"
#include "persistence/SDDWin32/CWin32FsDevice.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IComplexType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIStorageDeviceCatalog;
using SdcLines = std::vector<std::string>;

class SdcNote : public SERI::IComplexType {
public:
    const char* getName() const override { return "SdcNote"; }
    void serialize(SERI::ISerContext& context) override { SERI::addSimple(context, "Text", text); }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

    std::string text = "written through the catalog";
};

class SdcDeviceCatalog : public uicutiltest::CatalogFixture {
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        manager = new SDD::CDeviceMGR;
        SDDI::IDeviceMGR::setInstance(manager);
        stick = new SDDWin32::CWin32FsDevice("PC_CARD", false);
        for (const char* file : {"PC_CARD/a.txt", "PC_CARD/b.txt", "PC_CARD/sub/c.txt"}) {
            files.put(file, "x");
        }
    }
    void TearDown() override
    {
        if (catalog != nullptr) {
            bringCatalogDown();
        }
        // The manager lets the catalog's callbacks go after the answers on their way.
        sddtest::settle(*manager);
        SDDI::IDeviceMGR::deleteInstance();
        stick = nullptr;
        CatalogFixture::TearDown();
    }
    void plugStick()
    {
        manager->registerDevice(stick.get());
        sddtest::settle(*manager);
    }
    void pullStick()
    {
        manager->unregisterDevice(stick.get());
        sddtest::settle(*manager);
    }
    // Up, sorted by name, and the stick opened; true once its root is listed.
    bool openStick()
    {
        bringCatalogUp();
        EXPECT_TRUE(onUi([&] {
            catalog->setSortOrder(CUIStorageDeviceCatalog::kPropertyNodeName, true);
            catalog->openDevice("PC_CARD", PARI::ParameterConstPtr(), false);
        }));
        return showsRoot();
    }
    bool showsRoot()
    {
        return kvdtest::waitUntil([&] {
            return state() == "idleCatalog" && listed() == SdcLines{"a.txt", "b.txt", "sub"};
        });
    }
    // Waits for the client to hear the line; the lines before it are dropped.
    bool hears(const std::string& line)
    {
        return kvdtest::waitUntil([&] {
            for (const std::string& heard : client.journal.take()) {
                if (heard == line) return true;
            }
            return false;
        });
    }
    PCC::CatalogEntryPtr listedEntry(const std::string& name)
    {
        PCC::CatalogEntryPtr entry;
        EXPECT_TRUE(onUi([&] {
            const PCC::CatalogNodePtr node = catalog->findEntryByName(name);
            if (!node.isNull() && node->isEntry()) entry = static_cast<PCC::CCatalogEntry*>(node.get());
        }));
        return entry;
    }

    // Built before the manager, removed after it.
    fsatest::MachineFilesRoot files{"kvd-catalog"};
    SDD::CDeviceMGR* manager = nullptr;
    // Made while the framework runs.
    MMU::CRcPtr<SDDWin32::CWin32FsDevice> stick;
};

TEST_F(SdcDeviceCatalog, ListsTheStickAndFollowsItsEntriesThroughTheDevicesAnswers)
{
    plugStick();
    ASSERT_TRUE(openStick());
    client.journal.take();

    // The shown device asked for again: nothing happens.
    ASSERT_TRUE(onUi([&] { catalog->openDevice("PC_CARD", PARI::ParameterConstPtr(), false); }));
    EXPECT_EQ(state(), "idleCatalog");
    EXPECT_EQ(client.journal.take(), SdcLines{});

    const PCC::CatalogEntryPtr b = listedEntry("b.txt");
    ASSERT_FALSE(b.isNull());
    ASSERT_TRUE(onUi([&] { client.openCatalogEntryReader(b); }));
    EXPECT_TRUE(hears("reader b.txt"));

    ASSERT_TRUE(onUi([&] { client.createCatalogEntry("new.xml", SDDI::SharedParamSetPtr()); }));
    EXPECT_TRUE(hears("writer new.xml"));
    // The stick lists its host folder: the entry is there once the writer wrote it.
    SdcNote note;
    EXPECT_TRUE(client.lastWriter->writeObject(note));
    client.lastWriter = nullptr;
    EXPECT_TRUE(std::filesystem::exists(files.path() / "PC_CARD/new.xml"));

    ASSERT_TRUE(onUi([&] { client.deleteCatalogEntry("a.txt"); }));
    EXPECT_TRUE(hears("succeeded"));
    EXPECT_TRUE(kvdtest::waitUntil([&] { return listed() == SdcLines{"b.txt", "new.xml", "sub"}; }));
    EXPECT_FALSE(std::filesystem::exists(files.path() / "PC_CARD/a.txt"));

    ASSERT_TRUE(onUi([&] { client.makeUniqueEntryName(); }));
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        for (const std::string& heard : client.journal.take()) {
            if (heard.rfind("unique ", 0) == 0 && heard.size() > 7) return true;
        }
        return false;
    }));
    EXPECT_EQ(state(), "idleCatalog");
    EXPECT_EQ(exceptions.journal.take(), SdcLines{});
}

TEST_F(SdcDeviceCatalog, WaitsForADeviceThatIsNotThereAndFollowsItsLossAndReturn)
{
    bringCatalogUp();
    ASSERT_TRUE(onUi([&] {
        catalog->setSortOrder(CUIStorageDeviceCatalog::kPropertyNodeName, true);
        catalog->openDevice("PC_CARD", PARI::ParameterConstPtr(), false);
    }));
    sddtest::settle(*manager);
    EXPECT_EQ(state(), "acquireDevice");
    ASSERT_TRUE(onUi([&] {
        EXPECT_STREQ(catalog->getDeviceName(), "PC_CARD");
        EXPECT_EQ(catalog->getDevice(), nullptr);
    }));

    plugStick(); // its activation makes the catalog ask for it again
    EXPECT_TRUE(showsRoot());

    pullStick();
    EXPECT_TRUE(kvdtest::waitUntil([&] { return state() == "passivated"; }));
    EXPECT_EQ(listed(), SdcLines{});
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(catalog->getCurrentFolder().isNull()); }));

    plugStick();
    EXPECT_TRUE(showsRoot());
}

TEST_F(SdcDeviceCatalog, AnOpeningBeforeInitialisationIsDroppedAndTheCatalogWaitsForTheNext)
{
    plugStick();
    bringCatalogUp(false);
    ASSERT_TRUE(onUi([&] { catalog->openDevice("PC_CARD", PARI::ParameterConstPtr(), false); }));
    EXPECT_EQ(state(), "uninitialized");
    initialiseCatalog();
    sddtest::settle(*manager);
    EXPECT_EQ(state(), "acquireDevice");
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(catalog->getDeviceName(), nullptr);
        catalog->setSortOrder(CUIStorageDeviceCatalog::kPropertyNodeName, true);
        catalog->openDevice("PC_CARD", PARI::ParameterConstPtr(), false);
    }));
    EXPECT_TRUE(showsRoot());
}

// All catalogs of the UI go at once when it ends. Each hands its callbacks to the manager to be
// deleted after the answers on their way; they wait together for one request at a time, so the
// manager's pool of device requests never runs low, and all of them are deleted in the end (the
// leak check of the test's process would name a callback left).
TEST_F(SdcDeviceCatalog, ManyCatalogsEndingAtOnceAskTheManagerOneRequestAtATime)
{
    plugStick();
    constexpr int kCatalogs = 40;
    std::vector<CUIStorageDeviceCatalog*> catalogs;
    ASSERT_TRUE(onUi([&] {
        for (int i = 0; i < kCatalogs; ++i) {
            auto* made = new CUIStorageDeviceCatalog(nullptr);
            ASSERT_TRUE(made->create());
            ASSERT_TRUE(made->resolveRelations());
            ASSERT_TRUE(made->startOnThread(ui));
            made->initialize(UICI::CUIConfirmationTokenHandle());
            catalogs.push_back(made);
        }
    }));
    ASSERT_TRUE(settle());
    sddtest::settle(*manager);
    MMU::CUntypedMemPool::Statistics before;
    SDD::evSDDgetDeviceByName::getPool().getStatistics(before);

    ASSERT_TRUE(onUi([&] {
        for (CUIStorageDeviceCatalog* made : catalogs) {
            made->deInitialize(UICI::CUIConfirmationTokenHandle());
        }
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        for (CUIStorageDeviceCatalog* made : catalogs) {
            made->terminate();
        }
    }));
    ASSERT_TRUE(settle());
    for (int round = 0; round < 3; ++round) {
        sddtest::settle(*manager);
    }
    MMU::CUntypedMemPool::Statistics after;
    SDD::evSDDgetDeviceByName::getPool().getStatistics(after);
    // The disposal's one request and the probe of a settling round at most.
    EXPECT_GE(after.lowestFreeCount + 2, before.lowestFreeCount);
    EXPECT_EQ(after.freeCount, after.count);
}

} // namespace

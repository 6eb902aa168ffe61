// The persistence manager through its life-cycle steps over a fresh machine root: it makes the 21
// devices of the internal drive at creation, registers them with the storage-device manager in
// the order of its table when the system initialises, and unregisters and lets them go when the
// termination is prepared. Without a device manager the devices are made but never registered.
// The practical stitches are XML files when their class is kept in a ZIP archive.
#include "persistence/PLA/CPersistenceMGR.h"

#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "persistence/PLA/CArchiveBasedDevice.h"
#include "persistence/PLA/CFileBasedDevice.h"
#include "persistence/PLA/CXMLFileDevice.h"
#include "persistence/PLA/tests/StorageHandlerFixture.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDeviceProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using StepCallback = kvdtest::StepRecorder;

// Notes the providers registered and unregistered, by name, in the order of the calls.
class RecordingDeviceMGR : public SDDI::IDeviceMGR {
public:
    std::uint32_t getDefaultPriority() const override { return 20; }
    void getDeviceByName(const char*, SDDI::IDeviceNotificationCB*) override {}
    void getKnownDevices(SDDI::IDeviceNotificationCB*) override {}
    // The name is copied into the record, so the record can still be compared after the manager
    // has let its devices go.
    void registerDevice(SDDI::ILogicDeviceProvider* provider) override { registered.push_back(provider->getName()); }
    void registerNotificationCB(SDDI::IDeviceNotificationCB*) override {}
    void unregisterDevice(SDDI::ILogicDeviceProvider* provider) override
    {
        unregistered.push_back(provider->getName());
    }
    void unregisterNotificationCB(SDDI::IDeviceNotificationCB*) override {}

    std::vector<std::string> registered;
    std::vector<std::string> unregistered;
};

// The tests address this list by position as well as comparing it whole: index 5 is "Practical",
// and indexes 11 ("INTERN_EBY_DESIGNS") to 16 ("EmbroideryTestDesigns") are the design folders. A
// new entry in the middle shifts those numbers in the tests.
const std::vector<std::string> kTableOrder = {"INTERN_SEW_STITCHES",
                                              "SewAlphabets",
                                              "Buttonhole",
                                              "Decorative",
                                              "Quilt",
                                              "Practical",
                                              "Personal",
                                              "MyCombination",
                                              "PatternFamilies",
                                              "Utility",
                                              "ZRL",
                                              "INTERN_EBY_DESIGNS",
                                              "EmbroideryUserDesigns",
                                              "EbyAlphabets",
                                              "Motifs",
                                              "MyDesign",
                                              "EmbroideryTestDesigns",
                                              "SrcFeedDogBalanceStitches",
                                              "SrcDurationRunStitches",
                                              "PTButtonhole",
                                              "PTFeedDogBalanceStitches"};

class PersistenceManager : public platest::StorageHandlerFixture {
protected:
    // The order matters: the manager ends on its thread first, then the device manager it may have
    // resolved goes, and the base fixture comes last because the thread is still needed until
    // then.
    void TearDown() override
    {
        // The manager is null when a test has ended it itself, as the test of the practical
        // stitches does after each case.
        if (manager != nullptr) {
            EXPECT_TRUE(runners.runOn(thread, [&] { manager->doTerminate(); }));
            // This empty task runs behind whatever doTerminate left in the thread's queue, so none
            // of it is still waiting when the manager is destroyed.
            EXPECT_TRUE(runners.runOn(thread, [] {}));
            manager.reset();
        }
        SDDI::IDeviceMGR::deleteInstance();
        StorageHandlerFixture::TearDown();
    }

    // The manager made, resolved and initialised on the persistence thread over a catalog of the
    // entries.
    void bringUp(const std::string& entries)
    {
        // The catalog is written before the manager exists, so each of the life-cycle steps below
        // finds it in place.
        putFile(std::string("V/") + PLA::CClassCatalog::versionedImportFileName(), platest::catalogDocument(entries));
        manager = std::make_unique<PLA::CPersistenceMGR>();
        manager->setThread(thread);
        ASSERT_TRUE(runners.runOn(thread, [&] {
            manager->doCreateSubSystem();
            EXPECT_TRUE(manager->doReadConfiguration());
            EXPECT_TRUE(manager->doResolveRelations());
            // The token reports to the shared recorder, which is never reset: steps.done is 1
            // after this step and 2 after prepareTerminate. The device manager has to be installed
            // before this call to receive the registrations.
            manager->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
        }));
    }
    // This only lets the devices go. The manager itself lives on until doTerminate in TearDown or
    // in the test, so its emptied device list can still be looked at.
    void prepareTerminate()
    {
        ASSERT_TRUE(runners.runOn(thread, [&] {
            manager->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
        }));
    }
    std::vector<std::string> deviceNames() const
    {
        std::vector<std::string> names;
        for (const PLA::CPersistenceMGR::DevicePtr& device : manager->getInternalDevices()) {
            names.push_back(device->getName());
        }
        return names;
    }

    std::unique_ptr<PLA::CPersistenceMGR> manager;
    StepCallback steps;
};

TEST_F(PersistenceManager, RegistersTheInternalDevicesInTableOrderAndLetsThemGo)
{
    // The test keeps a plain pointer for reading the record and never deletes it; TearDown ends
    // the instance through deleteInstance. It is installed before bringUp because the manager
    // ignores one that comes later.
    auto* devices = new RecordingDeviceMGR;
    SDDI::IDeviceMGR::setInstance(devices);
    // "Practical" is kept in an object archive here, so index 5 is expected to be an archive-based
    // device like the other stitch folders.
    bringUp(platest::entry(2, "INTERN_SEW_STITCHES") + platest::entry(3, "Practical", "SewStitches.oba"));
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(steps.failed, 0);
    EXPECT_EQ(devices->registered, kTableOrder);
    EXPECT_EQ(deviceNames(), kTableOrder);

    // The stitch folders keep objects, the design folders files; the list holds the one reference.
    const auto& made = manager->getInternalDevices();
    for (std::size_t at = 0; at < made.size(); ++at) {
        SCOPED_TRACE(kTableOrder[at]);
        const bool designs = at >= 11 && at <= 16;
        EXPECT_EQ(dynamic_cast<PLA::CFileBasedDevice*>(made[at].get()) != nullptr, designs);
        // Both casts are checked, so a device that is neither kind, or both at once, fails as
        // well.
        EXPECT_EQ(dynamic_cast<PLA::CArchiveBasedDevice*>(made[at].get()) != nullptr, !designs);
        // The recorder keeps names and not pointers, and the loop takes no reference of its own. A
        // count of 2 would mean that someone else still holds the device and that emptying the
        // list would not free it.
        EXPECT_EQ(made[at]->getRefCount(), 1u);
    }
    EXPECT_NE(manager->getStorageHandler(), nullptr);

    prepareTerminate();
    EXPECT_EQ(steps.done, 2);
    EXPECT_EQ(devices->unregistered, kTableOrder);
    EXPECT_TRUE(manager->getInternalDevices().empty());
}

TEST_F(PersistenceManager, WithoutADeviceManagerTheDevicesAreMadeButNeverRegistered)
{
    bringUp(platest::entry(2, "INTERN_SEW_STITCHES"));
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(deviceNames(), kTableOrder);
    // A device manager installed later is not the one the manager resolved: it hears nothing.
    auto* late = new RecordingDeviceMGR;
    // It is installed between initialisation and termination on purpose: a manager that asked for
    // the instance again when terminating would leave 21 names in late->unregistered.
    SDDI::IDeviceMGR::setInstance(late);
    prepareTerminate();
    EXPECT_EQ(steps.done, 2);
    EXPECT_TRUE(late->registered.empty());
    EXPECT_TRUE(late->unregistered.empty());
    EXPECT_TRUE(manager->getInternalDevices().empty());
}

TEST_F(PersistenceManager, PracticalStitchesAreXmlFilesOnlyWhenTheirClassIsKeptInAZipArchive)
{
    struct Case {
        const char* what;
        std::string entries;
        bool xmlFiles;
    };
    // The last case puts the ZIP archive under another class: neither the archive's name nor its
    // mere presence in the catalog decides, only the entry of "Practical" itself.
    const Case cases[] = {
        {"kept in a ZIP archive", platest::entry(3, "Practical", "Practical.zip"), true},
        {"kept in an object archive", platest::entry(3, "Practical", "SewStitches.oba"), false},
        {"no such class", platest::entry(4, "Quilt", "Practical.zip"), false},
    };
    // Each round brings up a manager of its own and ends it completely. The step recorder goes on
    // counting through the rounds, so its totals are not checked here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bringUp(c.entries);
        const auto& made = manager->getInternalDevices();
        // A wrong size has to stop the test here, because the code below indexes kTableOrder and
        // made[5] without a further check.
        ASSERT_EQ(made.size(), kTableOrder.size());
        for (std::size_t at = 0; at < made.size(); ++at) {
            const bool xml = dynamic_cast<PLA::CXMLFileDevice*>(made[at].get()) != nullptr;
            // With the ZIP archive the expectation is true at index 5 alone; in the other two
            // cases it is false at all 21 positions.
            EXPECT_EQ(xml, c.xmlFiles && at == 5) << kTableOrder[at];
        }
        EXPECT_EQ(made[5]->getName(), "Practical");
        prepareTerminate();
        // The same steps as in TearDown, which then finds a null manager and skips them after the
        // last round.
        EXPECT_TRUE(runners.runOn(thread, [&] { manager->doTerminate(); }));
        EXPECT_TRUE(runners.runOn(thread, [] {}));
        manager.reset();
    }
}

} // namespace

// The storage-device catalog on the real UI thread over the real storage-device manager and the
// internal drive's devices of a fresh machine root made from the factory data set: the factory
// stitches of "Practical" listed by their combination number, a row selected and its reader
// opened, and an entry created on "Personal" and deleted again, the list following each change.
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/SDD/CDeviceMGR.h"
#include "persistence/SDD/tests/SddTestSupport.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIStorageDeviceCatalog;
namespace fs = std::filesystem;

constexpr std::int32_t kSdrCombinationNumber = 43; // SEW_COMBINATION_NUMBER

using SdrSteps = kvdtest::StepRecorder;

class SdrRealDevices : public uicutiltest::CatalogFixture {
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        makeRoot();
        devices = new SDD::CDeviceMGR;
        SDDI::IDeviceMGR::setInstance(devices);
        persistenceThread = new FwThread;
        persistenceThread->start();
        persistence = std::make_unique<PLA::CPersistenceMGR>();
        persistence->setThread(persistenceThread);
        ASSERT_TRUE(m_runners.runOn(persistenceThread, [&] {
            persistence->doCreateSubSystem();
            EXPECT_TRUE(persistence->doReadConfiguration());
            EXPECT_TRUE(persistence->doResolveRelations());
            persistence->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
        }));
        ASSERT_TRUE(kvdtest::waitUntil([&] { return steps.done.load() + steps.failed.load() > 0; }));
        ASSERT_EQ(steps.failed.load(), 0);
    }
    void TearDown() override
    {
        if (catalog != nullptr) {
            bringCatalogDown();
        }
        // The catalog's device callbacks are deleted once the device manager has answered twice
        // on its thread: that thread runs until both answers have gone, or the second request
        // would be dropped with the manager and the callbacks lost. The persistence thread runs
        // out what the devices' providers still have queued there.
        for (int round = 0; round < 3 && persistenceThread != nullptr; ++round) {
            EXPECT_TRUE(m_runners.runOn(persistenceThread, [] {}));
        }
        if (devices != nullptr) {
            sddtest::settle(*devices);
        }
        if (persistence != nullptr) {
            EXPECT_TRUE(m_runners.runOn(persistenceThread, [&] {
                persistence->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
            }));
            EXPECT_TRUE(m_runners.runOn(persistenceThread, [&] { persistence->doTerminate(); }));
            EXPECT_TRUE(m_runners.runOn(persistenceThread, [] {}));
            persistence.reset();
        }
        SDDI::IDeviceMGR::deleteInstance();
        CatalogFixture::TearDown();
        m_runners.clear();
        PLA::setDataErrorSink(nullptr);
        FSAI::IAbstractFactory::deleteInstance();
        platform::setMachineRoot("");
        std::error_code error;
        fs::remove_all(root, error);
    }

    // A fresh root holding the factory data set, as the program makes one at its first start.
    void makeRoot()
    {
        std::string pattern = (fs::temp_directory_path() / "kvd-catalog-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const auto& entry : fs::directory_iterator(kvdtest::factoryDataDir())) {
            fs::copy(entry.path(), root / entry.path().filename(), fs::copy_options::recursive);
        }
        for (const char* folder : {"V", "PC_CARD", "EBY_PC_CARD", "work"}) {
            fs::create_directories(root / folder);
        }
        platform::setMachineRoot(root.string());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        PLA::CFlashFileArchive::registerCreator();
        PLA::setDataErrorSink([](std::int32_t, std::int32_t, const std::string&) {});
    }

    // Opens the device and waits until its list is shown.
    void open(const char* name)
    {
        ASSERT_TRUE(onUi([&] { catalog->openDevice(name, PARI::ParameterConstPtr(), false); }));
        ASSERT_TRUE(kvdtest::waitUntil([&] {
            bool shown = false;
            EXPECT_TRUE(onUi([&] {
                shown = std::string(catalog->getStateName()) == "idleCatalog" && !catalog->getCurrentFolder().isNull();
            }));
            return shown;
        })) << name;
    }
    // Until the predicate holds on the UI thread.
    bool until(const std::function<bool()>& predicate)
    {
        return kvdtest::waitUntil([&] {
            bool holds = false;
            EXPECT_TRUE(onUi([&] { holds = predicate(); }));
            return holds;
        });
    }
    bool journalHas(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    fs::path root;
    SDD::CDeviceMGR* devices = nullptr;
    FwThread* persistenceThread = nullptr;
    std::unique_ptr<PLA::CPersistenceMGR> persistence;
    SdrSteps steps;

private:
    fwtest::ThreadRunners m_runners;
};

TEST_F(SdrRealDevices, PracticalListsItsStitchesByNumberAndPersonalFollowsACreationAndADeletion)
{
    bringCatalogUp();
    ASSERT_TRUE(onUi([&] { catalog->setSortOrder(kSdrCombinationNumber, true); }));
    open("Practical");

    // The factory stitches, by ascending number, shown without extension.
    std::vector<std::int32_t> numbers;
    std::vector<std::string> names;
    ASSERT_TRUE(onUi([&] {
        for (std::int32_t i = 0; i < catalog->getEntryCount(); ++i) {
            const PCC::CatalogNodePtr node = catalog->getEntry(i);
            const PARI::ParameterConstPtr number = node->getProperty(kSdrCombinationNumber);
            ASSERT_FALSE(number.isNull()) << node->getNodeName();
            numbers.push_back(number->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong());
            UIF::IUIFTextProvider* text = catalog->entryForValue(static_cast<float>(i))->getTextProvider();
            names.push_back(text->getText() != nullptr ? text->getText() : "");
            EXPECT_EQ(names.back(), CUIStorageDeviceCatalog::CNodePresentationModel::displayName(node->getNodeName()));
        }
    }));
    ASSERT_GE(numbers.size(), 2u);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(names[0], "Straight stitch");
    // Descending, the highest number heads the list.
    ASSERT_TRUE(onUi([&] {
        catalog->setSortOrder(kSdrCombinationNumber, false);
        EXPECT_EQ(catalog->getEntry(0)->getProperty(kSdrCombinationNumber)->getValue(2, true)->getLong(),
                  numbers.back());
        catalog->setSortOrder(kSdrCombinationNumber, true);
    }));
    EXPECT_TRUE(until([&] { return catalog->getHasEntriesModel()->isVisible(); }));

    // The second row: the client is handed its entry and reads it.
    std::string second;
    ASSERT_TRUE(onUi([&] {
        second = catalog->getEntry(1)->getNodeName();
        client.journal.take();
        catalog->setValue(1.0F);
        EXPECT_EQ(catalog->getSelectedNodeModel()->getTextProvider()->getText(), names[1]);
    }));
    EXPECT_EQ(client.journal.take(), std::vector<std::string>{"entry " + second});
    ASSERT_TRUE(onUi([&] {
        client.openCatalogEntryReader(
            PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(catalog->getEntry(1).get())));
    }));
    std::vector<std::string> answers;
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        for (const std::string& line : client.journal.take()) {
            answers.push_back(line);
        }
        return journalHas(answers, "reader " + second) || journalHas(answers, "failed");
    })) << ::testing::PrintToString(answers);
    EXPECT_TRUE(journalHas(answers, "reader " + second)) << ::testing::PrintToString(answers);

    // "Personal": a created entry joins the list and is selected; a deleted one leaves it.
    ASSERT_TRUE(onUi([&] { catalog->setSortOrder(-1, true); }));
    open("Personal");
    std::int32_t before = -1;
    ASSERT_TRUE(onUi([&] {
        before = catalog->getEntryCount();
        client.journal.take();
        client.createCatalogEntry("Catalog test", SDDI::SharedParamSetPtr(new SDDI::CSharedParamSet));
    }));
    EXPECT_TRUE(until([&] { return catalog->indexOfName("Catalog test") >= 0; }))
        << ::testing::PrintToString(client.journal.take());
    EXPECT_TRUE(until([&] { return std::string(catalog->getStateName()) == "idleCatalog"; }));
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(catalog->getEntryCount(), before + 1);
        EXPECT_EQ(catalog->getSelectedIndex(), catalog->indexOfName("Catalog test"));
        EXPECT_EQ(client.getKeptEntry().isNull() ? "" : client.getKeptEntry()->getNodeName(), "Catalog test");
        client.lastWriter = nullptr;
        client.deleteCatalogEntry("Catalog test");
    }));
    EXPECT_TRUE(until([&] {
        return catalog->indexOfName("Catalog test") < 0 && std::string(catalog->getStateName()) == "idleCatalog";
    }));
    // The device's own catalogue agrees once it has told of the change.
    EXPECT_TRUE(until([&] {
        catalog->rebuildList();
        return catalog->getEntryCount() == before;
    }));
    EXPECT_TRUE(journalHas(client.journal.take(), "succeeded"));
}

// Stands for the generated parameter box: notes what it offers, enters the value the test sets and
// answers the result the test sets.
class SdrBoxFactory : public UICUtil::IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char*, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox**) override
    {
        offered.push_back(std::to_string(type) + " " + std::to_string(parameter->getId()));
        parameter->setTempValue(entry);
        return result;
    }
    std::vector<std::string> offered;
    bool entry = true;
    std::int32_t result = UICUtil::IUIWinMsgBox::kResultConfirmed;
};

TEST_F(SdrRealDevices, AConfirmedFolderPropertyIsStoredThroughTheDeviceAndACancelledOneChangesNothing)
{
    auto* boxes = new SdrBoxFactory;
    UICUtil::IUIWinMsgBox::setFactory(boxes);
    bringCatalogUp();
    open("Personal");
    // A folder below the root (the root's own properties stay as they are).
    sddtest::CWaitingClient maker;
    PCC::CatalogFolderPtr personal;
    ASSERT_TRUE(onUi([&] { personal = catalog->getCurrentFolder(); }));
    catalog->getDevice()->createCatalogFolder("Folder test", personal, &maker);
    const sddtest::CWaitingClient::Answer made = maker.await();
    ASSERT_EQ(made.kind, sddtest::CWaitingClient::Kind::folder);
    const PCC::CatalogFolderPtr folder = made.folder;
    // The catalog has heard of the new folder before it goes there.
    ASSERT_TRUE(until([&] { return catalog->indexOfName("Folder test") >= 0; }));
    sddtest::settle(*devices);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] { catalog->openFolder(folder); }));
    ASSERT_TRUE(until([&] { return catalog->getCurrentFolder().get() == folder.get(); }));
    ASSERT_TRUE(onUi([&] {
        ASSERT_FALSE(folder->isReadOnly());
        auto* action = catalog->getSelectedFolderModel()->createActionChangeFolderProperty(PCC::kPropertyIsReadOnly);
        action->addRef();
        boxes->result = UICUtil::IUIWinMsgBox::kResultCancelled;
        action->execute(0.0F);
        EXPECT_FALSE(folder->isReadOnly());
        boxes->result = UICUtil::IUIWinMsgBox::kResultConfirmed;
        action->execute(0.0F);
        action->release();
    }));
    EXPECT_EQ(boxes->offered, (std::vector<std::string>{"5 78", "5 78"}));
    // The device has stored the folder anew with the property.
    EXPECT_TRUE(until([&] {
        const PCC::CatalogNodePtr stored = personal->findChild("Folder test");
        return !stored.isNull() && stored->isReadOnly();
    }));
    EXPECT_TRUE(until([&] { return std::string(catalog->getStateName()) == "idleCatalog"; }));
    UICUtil::IUIWinMsgBox::deleteFactory();
}

} // namespace

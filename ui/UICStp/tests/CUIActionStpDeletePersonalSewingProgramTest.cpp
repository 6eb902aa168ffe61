// The deletion of the personal sewing programs on the real UI thread, over two catalog views of
// logic devices that note their requests: what each reset scope deletes, and how the combination
// catalog is only emptied before the setup sub-application has initialised.
#include "ui/UICStp/CUIActionStpDeletePersonalSewingProgram.h"

#include "ui/UICStp/UICStpSetupState.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include "framework/BTI/CByteArray.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/tests/PccTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using UICStp::CUIActionStpDeletePersonalSewingProgram;
using UICUtil::CUIStorageDeviceCatalog;
using StpLines = std::vector<std::string>;

// A device with one entry that carries a thumbnail, and the catalog view that has opened it.
struct StpDevice {
    explicit StpDevice(const std::string& name, const std::string& entryName) : device(name)
    {
        root = pcctest::makeRoot(name);
        PCC::CatalogEntryPtr entry = pcctest::factoryOf(root).createEntry(entryName);
        PARI::ParameterPtr thumbnail(new PARI::CParameter(CUIStorageDeviceCatalog::kPropertyThumbnail));
        auto bytes = std::make_unique<BTI::CByteArray>();
        bytes->attach(new std::uint8_t[2]{7, 8}, 2);
        thumbnail->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::move(bytes))));
        entry->setProperty(thumbnail);
    }
    uicutiltest::CatalogFakeDevice device;
    PCC::CatalogFolderPtr root;
    CUIStorageDeviceCatalog* catalog = nullptr;
};

class DeletePersonalPrograms : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
    }
    void TearDown() override
    {
        UICStp::setSetupInitialized(false);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
        uicutiltest::ModelFixture::TearDown();
    }

    // A catalog view on the UI thread that has opened the device and shows its root.
    void open(StpDevice& side)
    {
        ASSERT_TRUE(onUi([&] {
            side.catalog = new CUIStorageDeviceCatalog(nullptr);
            ASSERT_TRUE(side.catalog->create() && side.catalog->resolveRelations());
            ASSERT_TRUE(side.catalog->startOnThread(ui));
            side.catalog->initialize(UICI::CUIConfirmationTokenHandle());
        }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { side.catalog->openDevice(side.device.getName().c_str(), {}, false); }));
        ASSERT_TRUE(settle());
        side.catalog->receiveDevice(&side.device);
        ASSERT_TRUE(settle());
        side.device.client()->logicDeviceReceiveFolder(side.root);
        ASSERT_TRUE(settle());
        side.device.journal.take();
    }
    void close(StpDevice& side)
    {
        ASSERT_TRUE(onUi([&] { side.catalog->deInitialize(UICI::CUIConfirmationTokenHandle()); }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { side.catalog->terminate(); }));
        ASSERT_TRUE(settle());
    }

    uicutiltest::CatalogExceptions exceptions;
};

TEST_F(DeletePersonalPrograms, OnlyTheSewingResetScopesDeleteAndTheCombinationsAreEmptiedBeforeSetupInitialised)
{
    struct Case {
        const char* what;
        std::int32_t scope;
        bool setupInitialized;
        StpLines combination;
        StpLines personal;
    };
    const Case cases[] = {
        {"general settings only", 4, true, {}, {}},
        {"no reset has set a scope", 0, true, {}, {}},
        {"both, before setup initialised", 12, false, {"change c1 discard"}, {"delete p1 in Personal"}},
        {"sewing, setup initialised", 8, true, {"delete c1 in MyCombination"}, {"delete p1 in Personal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StpDevice combination("MyCombination", "c1");
        StpDevice personal("Personal", "p1");
        open(combination);
        open(personal);
        UICStp::setSetupInitialized(c.setupInitialized);
        auto* action = new CUIActionStpDeletePersonalSewingProgram(personal.catalog, combination.catalog);
        ASSERT_TRUE(onUi([&] {
            ASSERT_TRUE(action->create() && action->resolveRelations());
            if (c.scope != 0) {
                action->setScope(c.scope);
            }
            action->run(nullptr);
        }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(combination.device.journal.take(), c.combination);
        EXPECT_EQ(personal.device.journal.take(), c.personal);
        ASSERT_TRUE(onUi([&] { action->terminate(); }));
        close(combination);
        close(personal);
    }
}

TEST_F(DeletePersonalPrograms, WithoutCatalogViewsItDoesNothing)
{
    auto* action = new CUIActionStpDeletePersonalSewingProgram(nullptr, nullptr);
    ASSERT_TRUE(onUi([&] {
        ASSERT_TRUE(action->create());
        action->setScope(CUIActionStpDeletePersonalSewingProgram::kScopeBoth);
        action->run(nullptr);
        action->terminate();
    }));
    ASSERT_TRUE(settle());
}

} // namespace

// The setup window base over a running setup sub-application on the real UI thread: it hands out
// the sub-application's objects and its parameter adapters, the embroidery UI's process-wide
// models, and the count of the personal sewing entries, read from the combination view and the
// "Personal" device each time a widget is about to draw it.
#include "ui/UICStp/CUICStpWinSetup.h"

#include "framework/BTI/CByteArray.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICSrc/CUICSrcModelStartStop.h"
#include "ui/UICSrc/CUICSrcModelState.h"
#include "ui/UICStp/tests/UicStpTestSupport.h"
#include "ui/UICUtil/CUITraceLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using UICStp::CUICStpWinSetup;
using uicstptest::SetupApp;

// The generated window's part: nothing to close here.
class StpWindow : public CUICStpWinSetup {
public:
    explicit StpWindow(UICStp::CUICStpApp* app) : CUICStpWinSetup(app) {}
    void close() override {}
};

// A device that answers the opening of its catalog at once with its root.
class StpAnsweringDevice : public uicutiltest::CatalogFakeDevice {
public:
    StpAnsweringDevice(const std::string& name, PCC::CatalogFolderPtr root)
        : CatalogFakeDevice(name), m_root(std::move(root))
    {
    }
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override
    {
        CatalogFakeDevice::openCatalog(client);
        client->logicDeviceReceiveFolder(m_root);
    }

private:
    PCC::CatalogFolderPtr m_root;
};

void stpWithThumbnail(const PCC::CatalogEntryPtr& entry)
{
    using Count = CUICStpWinSetup::CModelNrOfPersonalSewingEntries;
    PARI::ParameterPtr thumbnail(new PARI::CParameter(Count::kThumbnailProperty));
    auto bytes = std::make_unique<BTI::CByteArray>();
    bytes->attach(new std::uint8_t[1]{9}, 1);
    thumbnail->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::move(bytes))));
    entry->setProperty(thumbnail);
}

TEST_F(SetupApp, TheWindowHandsOutTheSubApplicationsObjectsAndItsParameterAdapters)
{
    ASSERT_TRUE(onUi([this] {
        StpWindow window(app);
        EXPECT_EQ(window.getActionApplyAndSave(), app->getActionApplyAndSave());
        EXPECT_EQ(window.getActionDeletePersonalSewingProgram(), app->getActionDeletePersonalSewingProgram());
        EXPECT_EQ(window.getCatalogPersonal(), app->getCatalogPersonal());
        EXPECT_EQ(window.getModelSubPage(), app->getModelSubPage());
        EXPECT_EQ(window.getModelStartStop(), app->getModelStartStop()->getValueModel());
        EXPECT_EQ(window.getModelState(), app->getModelState()->getValueModel());
        // One adapter per parameter, shared with the sub-application; the taker counts it.
        UICI::CUIParamAdapter* adapter = window.getParamAdapter(CUICStpWinSetup::kWelcomeTextParameter);
        ASSERT_NE(adapter, nullptr);
        adapter->addRef();
        EXPECT_EQ(app->getParameters()->getParamAdapter(CUICStpWinSetup::kWelcomeTextParameter), adapter);
        adapter->release();
        ASSERT_NE(window.getTraceLog(), nullptr);
        EXPECT_NE(window.getTraceLog()->getDoSnapshotAction(), nullptr) << "the log has run its create step";

        // The embroidery UI's models: the calibration permission follows its flag; the hoop model
        // is there once the embroidery UI made it.
        UIF::CUIFPresentationModel* calibrate = window.getModelCalibrateAllowed();
        ASSERT_NE(calibrate, nullptr);
        uicstptest::StpObserver observer;
        calibrate->addObserver(&observer);
        EXPECT_FALSE(calibrate->isEnabled());
        UICEby::CUICEbyControl::CModelCalibrateAllowed::setCalibrateAllowed(true);
        EXPECT_TRUE(calibrate->isEnabled());
        UICEby::CUICEbyControl::CModelCalibrateAllowed::setCalibrateAllowed(false);
        EXPECT_EQ(observer.changes, 2);
        calibrate->removeObserver(&observer);
        EXPECT_EQ(window.getModelHoop(), nullptr);
        {
            UICEby::CUICEbyModelHoop hoop;
            EXPECT_EQ(window.getModelHoop(), &hoop);
        }
        EXPECT_EQ(window.getModelHoop(), nullptr);

        // A new action for the setup run mode, counted by the taker.
        UICI::IUIAction* enter = window.createActionEnterSetup(5);
        ASSERT_NE(enter, nullptr);
        enter->addRef();
        enter->release();
    }));
}

// A setup sub-application whose factory reset has opened the combination view on a device with
// the given combinations, beside a "Personal" device with entries at its root and in a folder.
class PersonalEntries : public SetupApp {
protected:
    void TearDown() override
    {
        // The catalog views let go of their devices on the way down.
        SetupApp::TearDown();
        combinationDevice.reset();
        personalDevice.reset();
    }
    void withDevices(int combinationsWithThumbnail, int combinationsWithout, int personalTop, int personalNested)
    {
        PCC::CatalogFolderPtr combinations = pcctest::makeRoot("MyCombination");
        for (int i = 0; i < combinationsWithThumbnail + combinationsWithout; ++i) {
            PCC::CatalogEntryPtr entry = pcctest::factoryOf(combinations).createEntry("c" + std::to_string(i));
            if (i < combinationsWithThumbnail) {
                stpWithThumbnail(entry);
            }
        }
        PCC::CatalogFolderPtr personal = pcctest::makeRoot("Personal");
        PCC::CatalogFolderPtr folder = pcctest::factoryOf(personal).createFolder("folder");
        for (int i = 0; i < personalTop; ++i) {
            pcctest::factoryOf(personal).createEntry("p" + std::to_string(i));
        }
        for (int i = 0; i < personalNested; ++i) {
            pcctest::factoryOf(folder).createEntry("n" + std::to_string(i));
        }
        combinationDevice = std::make_unique<StpAnsweringDevice>("MyCombination", combinations);
        personalDevice = std::make_unique<StpAnsweringDevice>("Personal", personal);
        devices->know(combinationDevice.get());
        devices->know(personalDevice.get());
        ASSERT_TRUE(onUi([this] { app->onStartRunMode(3, UICStp::CUICStpApp::kSubModeResetToFactory); }));
        ASSERT_TRUE(settle());
    }
    // The count of a new model of the window, before and after a widget is about to draw it.
    void expectCount(float want)
    {
        ASSERT_TRUE(onUi([&] {
            StpWindow window(app);
            CUICStpWinSetup::CModelNrOfPersonalSewingEntries* model = window.createModelNrOfPersonalSewingEntries();
            EXPECT_EQ(model->getValue(), 0.0F) << "nothing is counted before a widget draws it";
            model->prepareWidget(nullptr);
            EXPECT_EQ(model->getValue(), want);
            EXPECT_EQ(model->isEnabled(), want != 0.0F);
        }));
    }

    std::unique_ptr<StpAnsweringDevice> combinationDevice;
    std::unique_ptr<StpAnsweringDevice> personalDevice;
};

TEST_F(PersonalEntries, AnEmptyPersonalDeviceAndNoCombinationsCountNothingAndDisableTheModel)
{
    withDevices(0, 2, 0, 0);
    expectCount(0.0F);
}

TEST_F(PersonalEntries, TheCombinationsWithAThumbnailAndEveryPersonalEntryCount)
{
    withDevices(2, 1, 1, 2);
    expectCount(5.0F);
}

} // namespace

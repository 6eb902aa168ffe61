/*
 * Fills the setup sub-application's container with its actions and models and prepares them
 * whenever a run mode starts. The things are made in order of dependency, since the delete action
 * takes two of the catalogs and the reset model takes the delete action. A mode start uses these
 * things without checking them, so create must have run before it. The destructor ends what is
 * left in the container before it deletes the things that belong to the sub-application itself.
 */
#include "ui/UICStp/CUICStpApp.h"

#include "framework/SYM/CSystemMGR.h"
#include "ui/UICEby/CUIActionEbyCalibrate.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICSrc/CUICSrcModelStartStop.h"
#include "ui/UICSrc/CUICSrcModelState.h"
#include "ui/UICStp/CUIActionStpDeletePersonalSewingProgram.h"
#include "ui/UICUtil/CUIActionAlterParameterFactory.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionParamApplyAndSave.h"
#include "ui/UICUtil/CUIActionParamClearSettings.h"
#include "ui/UICUtil/CUIActionSaveRestoreParams.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICUtil/models/CUIModelResetToFactory.h"

namespace UICStp {

namespace {

// The parameter layer that the setup's clear action empties.
constexpr std::int32_t kClearSettingsLayer = 2;
// The reset-to-factory model's scope at the start: sewing and general settings.
constexpr std::int32_t kResetScopeBoth = 12;

UICUtil::CUIModelValue* stpValueModel(float maximum)
{
    auto* model = new UICUtil::CUIModelValue;
    model->setMinimum(0.0F);
    model->setMaximum(maximum);
    model->setValue(0.0F);
    return model;
}

// The catalog view opens the device with its root folder and tells its client.
void stpOpen(UICUtil::CUIStorageDeviceCatalog* catalog, const char* device)
{
    catalog->openDevice(device, PARI::ParameterConstPtr(), true);
}

} // namespace

CUICStpApp::CUICStpApp(FwThread* thread) : UICI::IUISubApp(nullptr)
{
    setThread(thread, false);
}

CUICStpApp::~CUICStpApp()
{
    // Things that no terminate step ended (the owner may delete the sub-application before its
    // statechart took the step) end here, before the delegator among them goes.
    getThingContainer()->terminate();
    // The reactive things that their terminate step does not end: their maker deletes them.
    delete m_actionDelegator;
    delete m_modelState;
    delete m_modelStartStop;
}

bool CUICStpApp::create()
{
    UICI::CUIThingContainer* things = getThingContainer();
    m_applyAndSave = new UICUtil::CUIActionParamApplyAndSave;
    things->addThing(m_applyAndSave);
    m_clearSettings = new UICUtil::CUIActionParamClearSettings(kClearSettingsLayer);
    things->addThing(m_clearSettings);
    m_actionDelegator = new UICUtil::CUIVFMActionDelegator(nullptr);
    things->addThing(m_actionDelegator);
    m_modeActions = new UICUtil::CUIActionInvokeSYMModeFactory;
    things->addThing(m_modeActions);
    m_alterParameter = new UICUtil::CUIActionAlterParameterFactory;
    things->addThing(m_alterParameter);
    m_ebyCalibrate = new UICEby::CUIActionEbyCalibrate;
    things->addThing(m_ebyCalibrate);
    m_saveRestore = new UICUtil::CUIActionSaveRestoreParams(getParameters());
    things->addThing(m_saveRestore);
    m_modelPage = stpValueModel(1.0F);
    things->addThing(m_modelPage);
    // The maximum of 2 covers the largest sub-page that onStartRunMode sets; a further sub-page
    // there needs a larger maximum here.
    m_modelSubPage = stpValueModel(2.0F);
    things->addThing(m_modelSubPage);
    // The loop writes each new catalog through the address of its member. It has to run before the
    // delete action is made, because that constructor copies the pointer values and would not
    // notice a later change.
    for (UICUtil::CUIStorageDeviceCatalog** catalog :
         {&m_catalogCombination, &m_catalogPersonal, &m_catalogDesign, &m_catalogEbyCard}) {
        *catalog = new UICUtil::CUIStorageDeviceCatalog(nullptr);
        things->addThing(*catalog);
    }
    // Personal comes first and combination second. Both have the same type, so a swap would
    // compile, and before the setup is initialised the wrong catalog would be deleted.
    m_deletePersonal = new CUIActionStpDeletePersonalSewingProgram(m_catalogPersonal, m_catalogCombination);
    things->addThing(m_deletePersonal);
    // The same object fills both arguments, being an IUIAction as well as an IAppScope. The
    // starting scope of 12 is one of the two with which it deletes.
    m_modelResetToFactory = new UICUtil::CUIModelResetToFactory(kResetScopeBoth, m_deletePersonal, m_deletePersonal);
    things->addThing(m_modelResetToFactory);
    m_modelState = new UICSrc::CUICSrcModelState(nullptr);
    things->addThing(m_modelState);
    m_modelStartStop = new UICSrc::CUICSrcModelStartStop(nullptr);
    things->addThing(m_modelStartStop);
    return true;
}

void CUICStpApp::onPrepareModeChange(UICI::CUIConfirmationTokenHandle handle)
{
    // The token is let go at once, as there is nothing to finish here before the mode changes.
    handle.reset();
}

void CUICStpApp::onStartRunMode(std::int32_t /*runMode*/, std::int32_t subMode)
{
    m_modelStartStop->resetState();
    m_modelState->resetState();
    m_modelPage->setValue(0.0F);
    // Restoring the user settings selects sub-page 1, home selects 2, and any other sub-mode stays
    // at 0.
    float subPage = 0.0F;
    if (subMode == kSubModeRestoreUserSettings) {
        subPage = 1.0F;
    } else if (subMode == kSubModeHome) {
        subPage = 2.0F;
    }
    m_modelSubPage->setValue(subPage);
    if (subMode != kSubModeResetToFactory) {
        return;
    }
    // These two are the catalogs that the delete action works on, so they are opened when the
    // reset page starts.
    stpOpen(m_catalogCombination, "MyCombination");
    stpOpen(m_catalogPersonal, "Personal");
    SYM::CSystemMGR* system = SYM::CSystemMGR::existingInstance();
    // Either subsystem is enough to open the two embroidery catalogs. Without a system manager
    // they are left unopened.
    if (system != nullptr && (system->isSubSystemRegistered("EMC") || system->isSubSystemRegistered("EBY"))) {
        stpOpen(m_catalogDesign, "MyDesign");
        stpOpen(m_catalogEbyCard, "EBY_PC_CARD");
    }
}

} // namespace UICStp

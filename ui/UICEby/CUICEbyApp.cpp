#include "ui/UICEby/CUICEbyApp.h"

#include "ui/UICEby/CUIActionEbyCalibrate.h"
#include "ui/UICEby/CUIActionEbyControl.h"
#include "ui/UICEby/CUIActionEbySelectHoop.h"
#include "ui/UICEby/CUIActionEbyTransformDesign.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyDrawer.h"
#include "ui/UICEby/CUICEbyEndlessEby.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/CUICEbyModelIncrementKnobActions.h"
#include "ui/UICEby/CUICEbyThreadBrand.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionSaveRestoreParams.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"

namespace UICEby {

namespace {

// The thing, added to the container right after it was made.
template <typename Thing>
Thing* ebyAppAdded(UICI::CUIThingContainer* things, Thing* thing)
{
    things->addThing(thing);
    return thing;
}

} // namespace

CUICEbyApp::CUICEbyApp(FwThread* thread) : UICI::IUISubApp(thread) {}

CUICEbyApp::~CUICEbyApp()
{
    // Things that no terminate step ended (the owner may delete the sub-application before its
    // statechart took the step) end here, before the delegator among them goes.
    getThingContainer()->terminate();
    // The only reactive thing that its terminate step does not end: its maker deletes it.
    delete m_actionDelegator;
    // The endless embroidery and the hoop model (whose statechart has ended with its terminate
    // step) are deleted by their maker.
    delete m_endless;
    delete m_hoop;
}

bool CUICEbyApp::create()
{
    UICI::CUIThingContainer* things = getThingContainer();
    m_design = ebyAppAdded(things, new CUICEbyCombinedDesign);
    m_threadBrand = ebyAppAdded(things, new CUICEbyThreadBrand(m_design));
    m_hoop = ebyAppAdded(things, new CUICEbyModelHoop(nullptr));
    m_design->setModelHoop(m_hoop);
    m_catalog = ebyAppAdded(things, new UICUtil::CUIStorageDeviceCatalog(nullptr));
    m_catalog->setFolderTextProperty(UICUtil::CUIStorageDeviceCatalog::kPropertyThumbnail);
    m_catalog->setEntryTextProperty(UICUtil::CUIStorageDeviceCatalog::kPropertyNodeIndex);
    // A design that draws no thumbnail shows its name. The list has no "Empty" placeholder: the
    // save card's new-design cell stands for a new entry, and select-by-number stays off in a
    // folder without designs.
    m_catalog->setNameWithoutThumbnail(true);
    m_drawer = ebyAppAdded(things, new CUICEbyDrawer);
    m_drawer->setCombinedDesign(m_design);
    m_drawer->setModelHoop(m_hoop);
    m_endless = ebyAppAdded(things, new CUICEbyEndlessEby(m_design, m_hoop));
    m_control = ebyAppAdded(things, new CUICEbyControl(m_design, m_hoop, m_endless, nullptr));
    m_control->setDrawer(m_drawer);
    m_catalog->setCatalogCB(m_control);
    m_knobActions = ebyAppAdded(things, new CUICEbyModelIncrementKnobActions(this));

    m_ok = ebyAppAdded(things, new CUIActionEbyOK(m_control));
    m_escape = ebyAppAdded(things, new CUIActionEbyEscape(m_control));
    m_editDesign = ebyAppAdded(things, new CUIActionEbyEditDesign(m_control));
    m_newDesign = ebyAppAdded(things, new CUIActionEbyNewDesign(m_control));
    m_addDesign = ebyAppAdded(things, new CUIActionEbyAddDesign(m_control));
    m_endlessFillHoop = ebyAppAdded(things, new CUIActionEbyEndlessFillHoop(m_control));
    m_checkOutline = ebyAppAdded(things, new CUIActionEbyCheckDesignOutline(m_control));
    m_checkTopLeft = ebyAppAdded(things, new CUIActionEbyCheckDesignTopLeft(m_control));
    m_checkTopRight = ebyAppAdded(things, new CUIActionEbyCheckDesignTopRight(m_control));
    m_checkBottomLeft = ebyAppAdded(things, new CUIActionEbyCheckDesignBottomLeft(m_control));
    m_checkBottomRight = ebyAppAdded(things, new CUIActionEbyCheckDesignBottomRight(m_control));
    m_checkCenter = ebyAppAdded(things, new CUIActionEbyCheckDesignCenter(m_control));
    m_stitchOut = ebyAppAdded(things, new CUIActionEbyStitchOut(m_control));
    m_selectByNumber = ebyAppAdded(things, new CUIActionEbySelectDesignByNumber(m_control));
    m_skipStitches = ebyAppAdded(things, new CUIActionEbySkipStitches(m_control));
    m_goToUserStitch = ebyAppAdded(things, new CUIActionEbyGoToUserStitch(m_control));
    m_undoSkipStitches = ebyAppAdded(things, new CUIActionEbyUndoSkipStitches(m_control));
    m_threadingPosition = ebyAppAdded(things, new CUIActionEbyMoveHoopToThreadingPosition(m_control));
    m_adjustThreadTension = ebyAppAdded(things, new CUIActionEbyAdjustThreadTension(m_control));
    m_saveDesign = ebyAppAdded(things, new CUIActionEbySaveDesign(m_control));
    m_deleteDesign = ebyAppAdded(things, new CUIActionEbyDeleteDesign(m_control));
    m_changeThreadBrand = ebyAppAdded(things, new CUIActionEbyChangeThreadBrand(m_control));
    m_changeStitchSettings = ebyAppAdded(things, new CUIActionEbyChangeStitchSettings(m_control));

    m_selectHoop = ebyAppAdded(things, new CUIActionEbySelectHoop(this));
    m_actionDelegator = ebyAppAdded(things, new UICUtil::CUIVFMActionDelegator(nullptr));
    m_modeActions = ebyAppAdded(things, new UICUtil::CUIActionInvokeSYMModeFactory);
    m_saveRestore = ebyAppAdded(things, new UICUtil::CUIActionSaveRestoreParams(getParameters()));
    m_calibrate = ebyAppAdded(things, new CUIActionEbyCalibrate);
    m_setupOpen = ebyAppAdded(things, new UICUtil::CUIModelValue);
    m_setupOpen->setMinimum(0.0F);
    m_setupOpen->setMaximum(1.0F);
    m_setupOpen->setValue(0.0F);
    return true;
}

void CUICEbyApp::onEnterSetup()
{
    m_setupOpen->setValue(1.0F);
}

void CUICEbyApp::onExitSetup()
{
    m_setupOpen->setValue(0.0F);
    // The setup may have changed what the device shows (a folder, a format): open it again by
    // the name it holds; whether that reads anything again is the catalog's decision.
    m_catalog->openDevice(m_catalog->getDeviceName(), PARI::ParameterConstPtr(), true);
}

void CUICEbyApp::onPrepareModeChange(UICI::CUIConfirmationTokenHandle handle)
{
    handle.reset();
}

void CUICEbyApp::onStartRunMode(std::int32_t /*runMode*/, std::int32_t subMode)
{
    if (subMode == kSubModeTestPattern) {
        m_control->selectTestDesign();
    } else if (m_catalog->getDevice() == nullptr) {
        m_control->openUserDesignFolder();
    }
    m_setupOpen->setValue(0.0F);
}

void CUICEbyApp::showSelectHoop() {}

CUIActionEbyTransformDesign* CUICEbyApp::createActionTransformDesign(std::int32_t kind)
{
    return new CUIActionEbyTransformDesign(m_design, kind);
}

} // namespace UICEby

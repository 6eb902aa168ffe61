/*
 * Gives the embroidery sub-application its keys and its two windows. The main window is made once
 * in create, built at each run-mode start and closed when the sub-application de-initialises; the
 * hoop window is made on first request. Closing keeps both objects for another build, and
 * deleteWindows frees them.
 */
#include "ui/UICTalix0/CUISubAppEmbroidery.h"

#include "ui/UICEby/CUIActionEbyControl.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICTalix0/CUIWinEmbroidery.h"
#include "ui/UICTalix0/CUIWinEmbroiderySelectHoop.h"
#include "ui/UICTalix0/SubAppScreen.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionSelectValue.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UIF/widgets/CUIFList.h"

namespace UICTalix0 {

CUISubAppEmbroidery::CUISubAppEmbroidery(FwThread* thread) : UICEby::CUICEbyApp(thread) {}

// Normally finds nothing left, since terminateThings has already deleted the windows and nulled
// the pointers; it matters when that step was not reached.
CUISubAppEmbroidery::~CUISubAppEmbroidery()
{
    deleteWindows();
}

bool CUISubAppEmbroidery::create()
{
    if (!UICEby::CUICEbyApp::create()) {
        return false;
    }
    // onStartRunMode and onDeInitialize use this pointer unchecked, so both depend on create
    // having got this far.
    m_window = new CUIWinEmbroidery(this);
    return getThingContainer()->create();
}

void CUISubAppEmbroidery::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    UICUtil::CUIVFMActionDelegator* keys = getVFMActionDelegator();
    keys->setEnabled(true);
    UIF::CUIFList::setGlobalOption(kListOption, false);
    // These are static members, so the values outlast this initialisation; onDeInitialize does not
    // restore them.
    UICEby::CUICEbyCombinedDesign::s_designEditing = true;
    UICEby::CUICEbyCombinedDesign::s_hoopBySize = true;
    UICEby::CUICEbyCombinedDesign::s_defaultBitmapWidth = kThumbnailSize;
    UICEby::CUICEbyCombinedDesign::s_defaultBitmapHeight = kThumbnailSize;
    getStorageDeviceCatalog()->setFollowedParameter(kCatalogNodeIndex);

    UICUtil::CUIActionInvokeSYMModeFactory* modes = getModeActionFactory();
    const std::int32_t subMode = getSubMode();
    if (subMode == kSubModeTestPattern || subMode == kSubModeUserEmbroidery) {
        keys->setAction(kKeyPrevious, modes->createEnterPreviousModeAction());
    }
    keys->setAction(kKeySetup, modes->createEnterRunModeAction(kSetupRunMode, kSubModeIdle));
    // CUIMainApp::chooseSubApp can keep this sub-application for a service sub-mode entered from
    // embroidery, so the run mode has to be tested here.
    if (getRunMode() == kEmbroideryRunMode) {
        keys->setAction(kKeyFirstCard, new UICUtil::CUIActionSelectValue(getControl()->getValueModel(), 1.0F));
    }
    keys->setAction(kKeySewing, modes->createEnterRunModeAction(kSewingRunMode, SYMI::eDefault));
    keys->setAction(kKeyStitchOut, getActionStitchOut());
    keys->setAction(kKeyHome, modes->createEnterRunModeAction(kSetupRunMode, kSubModeHome));
    // The handle is moved away here, so nothing after this call may use it.
    getThingContainer()->initialize(std::move(handle));
}

void CUISubAppEmbroidery::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    m_window->close();
    if (m_hoopSelection != nullptr) {
        m_hoopSelection->close();
    }
    getThingContainer()->deInitialize(std::move(handle));
}

void CUISubAppEmbroidery::terminateThings()
{
    deleteWindows();
    getThingContainer()->terminate();
}

void CUISubAppEmbroidery::onEnterSetup()
{
    UICEby::CUICEbyApp::onEnterSetup();
    // The key bindings stay in place; onExitSetup only has to enable them again.
    getVFMActionDelegator()->setEnabled(false);
}

void CUISubAppEmbroidery::onExitSetup()
{
    UICEby::CUICEbyApp::onExitSetup();
    getVFMActionDelegator()->setEnabled(true);
}

void CUISubAppEmbroidery::onStartRunMode(std::int32_t runMode, std::int32_t subMode)
{
    UICEby::CUICEbyApp::onStartRunMode(runMode, subMode);
    m_window->build(subAppScreenParent());
}

void CUISubAppEmbroidery::showSelectHoop()
{
    if (m_hoopSelection == nullptr) {
        m_hoopSelection = new CUIWinEmbroiderySelectHoop(this);
    }
    m_hoopSelection->build(subAppScreenParent());
}

// Leaves the main window open; that one closes in onDeInitialize.
void CUISubAppEmbroidery::closeRunModeWindows()
{
    if (m_hoopSelection != nullptr) {
        m_hoopSelection->close();
    }
}

// Nulling the pointers makes a second call harmless and lets showSelectHoop make a new window.
void CUISubAppEmbroidery::deleteWindows()
{
    delete m_window;
    m_window = nullptr;
    delete m_hoopSelection;
    m_hoopSelection = nullptr;
}

} // namespace UICTalix0

/*
 * Chooses at each run mode start between opening the setup window and running the touch
 * calibration. create makes both, onInitialize binds the keys before the things are initialised,
 * and onStartRunMode then uses the window and the action unchecked, so it needs a create that
 * succeeded.
 */
#include "ui/UICTalix0/CUISubAppSetup.h"

#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICStp/UICStpSetupState.h"
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUIWinSetup.h"
#include "ui/UICTalix0/SubAppScreen.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"

namespace UICTalix0 {

CUISubAppSetup::CUISubAppSetup(FwThread* thread) : UICStp::CUICStpApp(thread) {}

CUISubAppSetup::~CUISubAppSetup()
{
    delete m_window;
}

bool CUISubAppSetup::create()
{
    // The base goes first here: if it fails, neither window nor action has been made and m_window
    // is still null.
    if (!UICStp::CUICStpApp::create()) {
        return false;
    }
    m_window = new CUIWinSetup(this);
    m_calibrateTouch = new CUIActionCalibrateTouch(nullptr);
    m_calibrateTouch->setParameters(getParameters());
    getThingContainer()->addThing(m_calibrateTouch);
    return getThingContainer()->create();
}

void CUISubAppSetup::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    UICStp::setSetupInitialized(true);
    UICUtil::CUIVFMActionDelegator* keys = getActionDelegator();
    UICUtil::CUIActionInvokeSYMModeFactory* modes = getActionInvokeSYMModeFactory();
    keys->setAction(kKeyBack, modes->createEnterPreviousRunModeAction());
    keys->setAction(kKeySewing, modes->createEnterRunModeAction(kSewingRunMode, SYMI::eDefault));
    // Home gets an action object of its own, though it leads to the previous run mode just as the
    // back key does.
    keys->setAction(kKeyHome, modes->createEnterPreviousRunModeAction());
    getThingContainer()->initialize(std::move(handle));
}

void CUISubAppSetup::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    m_window->close();
    getThingContainer()->deInitialize(std::move(handle));
}

void CUISubAppSetup::terminateThings()
{
    delete m_window;
    m_window = nullptr;
    getThingContainer()->terminate();
}

void CUISubAppSetup::onStartRunMode(std::int32_t runMode, std::int32_t subMode)
{
    UICStp::CUICStpApp::onStartRunMode(runMode, subMode);
    if (runMode == kCalibrationRunMode) {
        // Set before execute, so that the action already knows when it runs that a run mode
        // started it.
        m_calibrateTouch->setStartedByRunMode();
        m_calibrateTouch->execute(0.0F);
        return;
    }
    m_window->open(subAppScreenParent());
}

} // namespace UICTalix0

/*
 * Ties the sewing base, the window and the machine's keys together in a fixed order. Initialising
 * runs the base step, opens the window, applies the settings, binds the keys and lastly
 * initialises the things; de-initialising runs the base step before the things end and the window
 * closes. The key actions come from the run-mode factory and the sewing control, so binding has to
 * come after both exist.
 */
#include "ui/UICTalix0/CUISubAppZRL.h"

#include "framework/SYMI/RunModes.h"
#include "io/VFM/VirtualFunctionCodes.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICSew/CUIActionSewClearStitchSettings.h"
#include "ui/UICSew/CUIActionSewRewindToStart.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICTalix0/CUIWinZRL.h"
#include "ui/UICTalix0/SewingSubAppSupport.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionSelectValue.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"

namespace UICTalix0 {

CUISubAppZRL::CUISubAppZRL(FwThread* thread) : CUISubAppSewingBase(thread) {}

CUIWinZRL* CUISubAppZRL::makeWindow()
{
    return new CUIWinZRL(this);
}

void CUISubAppZRL::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    // The base gets a copy of the handle, because the container still needs it; only the last use
    // moves it.
    UICSew::CUICSewApp::onInitialize(handle);
    openWindowAndBindRepeatKeys();
    applySewingPresentationSettings();
    bindKeys();
    getThingContainer()->initialize(std::move(handle));
}

void CUISubAppZRL::bindKeys()
{
    UICUtil::CUIVFMActionDelegator* delegator = getVFMActionDelegator();
    UICUtil::CUIActionInvokeSYMModeFactory* modes = getActionInvokeSYMModeFactory();
    UICSew::CUICSewControl* control = getControl();
    // With one of the three missing, no key is bound at all, rather than only some of them.
    if (delegator == nullptr || modes == nullptr || control == nullptr) {
        return;
    }
    delegator->setAction(VFM::eFunctionPatternRewind, getActionRewindToStart());
    // The run mode is read once, while binding, so the clear key keeps this choice until the keys
    // are bound again.
    if (getRunMode() == kRunModeStitchRegulator) {
        delegator->setAction(VFM::eFunctionClear, getActionClearStitchSettings());
    } else {
        delegator->setAction(VFM::eFunctionClear, modes->createEnterPreviousModeAction());
    }
    delegator->setAction(VFM::eFunctionSetup, modes->createEnterRunModeAction(SYMI::eSetup, SYMI::eIdle));
    delegator->setAction(VFM::eFunctionTutorial,
                         new UICUtil::CUIActionSelectValue(control->getModelMainCardDeck(), 1.0f));
    delegator->setAction(VFM::eFunctionSewing, modes->createEnterRunModeAction(SYMI::eSewing, SYMI::eDefault));
    // The stitch-category keys: each opens the stitch-regulator stitches.
    for (int key = VFM::eFunctionFirstStitchCategory; key <= VFM::eFunctionLastStitchCategory; ++key) {
        // The range includes both ends, and each key gets an action of its own from a separate
        // create call.
        delegator->setAction(
            key, control->createSelectStitchCategoryAction(UICSew::CUICSewControl::kCategoryStitchRegulator));
    }
    delegator->setAction(VFM::eFunctionHome, modes->createEnterRunModeAction(SYMI::eSetup, SYMI::eHome));
}

void CUISubAppZRL::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    UICSew::CUICSewApp::onDeInitialize(handle);
    deInitializeThingsAndCloseWindow(std::move(handle));
}

void CUISubAppZRL::onStartRunMode(std::int32_t runMode, std::int32_t subMode)
{
    // Without a control the category step is skipped, but the base step still runs.
    if (UICSew::CUICSewControl* control = getControl()) {
        control->selectCategoryIfNeeded(UICSew::CUICSewControl::kCategoryStitchRegulator, false);
    }
    UICSew::CUICSewApp::onStartRunMode(runMode, subMode);
}

} // namespace UICTalix0

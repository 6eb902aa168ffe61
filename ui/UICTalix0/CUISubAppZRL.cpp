#include "ui/UICTalix0/CUISubAppZRL.h"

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
    if (delegator == nullptr || modes == nullptr || control == nullptr) {
        return;
    }
    delegator->setAction(16, getActionRewindToStart());
    if (getRunMode() == kRunModeStitchRegulator) {
        delegator->setAction(17, getActionClearStitchSettings());
    } else {
        delegator->setAction(17, modes->createEnterPreviousModeAction());
    }
    delegator->setAction(18, modes->createEnterRunModeAction(3, 1));
    delegator->setAction(19, new UICUtil::CUIActionSelectValue(control->getModelMainCardDeck(), 1.0f));
    delegator->setAction(21, modes->createEnterRunModeAction(0, 0));
    // Keys 23 to 27: each opens the stitch-regulator stitches.
    for (int key = 23; key <= 27; ++key) {
        delegator->setAction(
            key, control->createSelectStitchCategoryAction(UICSew::CUICSewControl::kCategoryStitchRegulator));
    }
    delegator->setAction(46, modes->createEnterRunModeAction(3, 153));
}

void CUISubAppZRL::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    UICSew::CUICSewApp::onDeInitialize(handle);
    deInitializeThingsAndCloseWindow(std::move(handle));
}

void CUISubAppZRL::onStartRunMode(std::int32_t runMode, std::int32_t subMode)
{
    if (UICSew::CUICSewControl* control = getControl()) {
        control->selectCategoryIfNeeded(UICSew::CUICSewControl::kCategoryStitchRegulator, false);
    }
    UICSew::CUICSewApp::onStartRunMode(runMode, subMode);
}

} // namespace UICTalix0

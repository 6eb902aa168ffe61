#include "ui/UICTalix0/CUISubAppZRL.h"

#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICSew/CUIActionSewClearStitchSettings.h"
#include "ui/UICSew/CUIActionSewRewindToStart.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICTalix0/CUIWinZRL.h"
#include "ui/UICTalix0/SewingSubAppSupport.h"
#include "ui/UICUtil/CUIActionIncrementParameter.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionSelectValue.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UUII/IUUIMGR.h"
#include "ui/UUII/IUUIWindowManager.h"

namespace UICTalix0 {

CUISubAppZRL::CUISubAppZRL(FwThread* thread) : UICSew::CUICSewApp(nullptr)
{
    FwReactive::setThread(thread, false);
}

CUISubAppZRL::~CUISubAppZRL()
{
    // Deleted before its terminate step ran (the UI manager goes shortly after its terminate
    // request): the window and the things end here. After the step this does nothing more.
    CUISubAppZRL::terminateThings();
}

bool CUISubAppZRL::startBehavior()
{
    return UICSew::CUICSewApp::startBehavior();
}

bool CUISubAppZRL::create()
{
    if (!UICSew::CUICSewApp::create()) {
        return false;
    }
    m_window = new CUIWinZRL(this);
    UICI::CUIThingContainer* things = getThingContainer();
    m_increment = makeSewingOffsetAction(kSewingOffsetStep);
    things->addThing(m_increment);
    m_decrement = makeSewingOffsetAction(-kSewingOffsetStep);
    things->addThing(m_decrement);
    return things->create();
}

void CUISubAppZRL::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    UICSew::CUICSewApp::onInitialize(handle);
    if (UUII::IUUIMGR* platform = UUII::IUUIMGR::getInstance(); platform != nullptr && m_window != nullptr) {
        m_window->open(platform->getWindowManager()->getScreenParent());
    }
    if (UICUtil::CUIVFMActionDelegator* delegator = getVFMActionDelegator()) {
        delegator->setEnabled(true);
        bindSewingRepeatKeys(*delegator, m_decrement, m_increment);
    }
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
        delegator->setAction(key, control->createSelectStitchCategoryAction(
                                      UICSew::CUICSewControl::kCategoryStitchRegulator));
    }
    delegator->setAction(46, modes->createEnterRunModeAction(3, 153));
}

void CUISubAppZRL::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    UICSew::CUICSewApp::onDeInitialize(handle);
    getThingContainer()->deInitialize(std::move(handle));
    // At once: the terminate step that follows deletes the models the window's widgets hold,
    // before the screen's next message would destroy a tree closed later.
    if (m_window != nullptr) {
        m_window->closeAtOnce();
    }
}

void CUISubAppZRL::terminateThings()
{
    delete m_window;
    m_window = nullptr;
    getThingContainer()->terminate();
    // The offset actions let themselves go with their terminate step.
    m_increment = nullptr;
    m_decrement = nullptr;
}

void CUISubAppZRL::onEnterSetup()
{
    UICSew::CUICSewApp::onEnterSetup();
    if (UICUtil::CUIVFMActionDelegator* delegator = getVFMActionDelegator()) {
        delegator->setEnabled(false);
    }
}

void CUISubAppZRL::onExitSetup()
{
    UICSew::CUICSewApp::onExitSetup();
    if (UICUtil::CUIVFMActionDelegator* delegator = getVFMActionDelegator()) {
        delegator->setEnabled(true);
    }
}

void CUISubAppZRL::onStartRunMode(std::int32_t runMode, std::int32_t subMode)
{
    if (UICSew::CUICSewControl* control = getControl()) {
        control->selectCategoryIfNeeded(UICSew::CUICSewControl::kCategoryStitchRegulator, false);
    }
    UICSew::CUICSewApp::onStartRunMode(runMode, subMode);
}

} // namespace UICTalix0

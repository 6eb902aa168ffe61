#include "ui/UICTalix0/CUISubAppSewingBase.h"

#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICTalix0/CUIWinSewing.h"
#include "ui/UICTalix0/CUIWinZRL.h"
#include "ui/UICTalix0/SewingSubAppSupport.h"
#include "ui/UICUtil/CUIActionIncrementParameter.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UUII/IUUIMGR.h"
#include "ui/UUII/IUUIWindowManager.h"

#include <utility>

namespace UICTalix0 {

template <class Window>
CUISubAppSewingBase<Window>::CUISubAppSewingBase(FwThread* thread) : UICSew::CUICSewApp(nullptr)
{
    FwReactive::setThread(thread, false);
}

template <class Window>
CUISubAppSewingBase<Window>::~CUISubAppSewingBase()
{
    // Deleted before its terminate step ran (the UI manager goes shortly after its terminate
    // request): the window and the things end here. After the step this does nothing more.
    CUISubAppSewingBase::terminateThings();
}

template <class Window>
bool CUISubAppSewingBase<Window>::create()
{
    if (!UICSew::CUICSewApp::create()) {
        return false;
    }
    m_window = makeWindow();
    UICI::CUIThingContainer* things = getThingContainer();
    m_increment = makeSewingOffsetAction(kSewingOffsetStep);
    things->addThing(m_increment);
    m_decrement = makeSewingOffsetAction(-kSewingOffsetStep);
    things->addThing(m_decrement);
    return things->create();
}

template <class Window>
void CUISubAppSewingBase<Window>::openWindowAndBindRepeatKeys()
{
    if (UUII::IUUIMGR* platform = UUII::IUUIMGR::getInstance(); platform != nullptr && m_window != nullptr) {
        m_window->open(platform->getWindowManager()->getScreenParent());
    }
    if (UICUtil::CUIVFMActionDelegator* delegator = getVFMActionDelegator()) {
        delegator->setEnabled(true);
        bindSewingRepeatKeys(*delegator, m_decrement, m_increment);
    }
}

template <class Window>
void CUISubAppSewingBase<Window>::deInitializeThingsAndCloseWindow(UICI::CUIConfirmationTokenHandle handle)
{
    getThingContainer()->deInitialize(std::move(handle));
    // At once: the terminate step that follows deletes the models the window's widgets hold,
    // before the screen's next message would destroy a tree closed later.
    if (m_window != nullptr) {
        m_window->closeAtOnce();
    }
}

template <class Window>
void CUISubAppSewingBase<Window>::terminateThings()
{
    delete m_window;
    m_window = nullptr;
    getThingContainer()->terminate();
    // The offset actions let themselves go with their terminate step.
    m_increment = nullptr;
    m_decrement = nullptr;
}

template <class Window>
void CUISubAppSewingBase<Window>::onEnterSetup()
{
    UICSew::CUICSewApp::onEnterSetup();
    if (UICUtil::CUIVFMActionDelegator* delegator = getVFMActionDelegator()) {
        delegator->setEnabled(false);
    }
}

template <class Window>
void CUISubAppSewingBase<Window>::onExitSetup()
{
    UICSew::CUICSewApp::onExitSetup();
    if (UICUtil::CUIVFMActionDelegator* delegator = getVFMActionDelegator()) {
        delegator->setEnabled(true);
    }
}

template class CUISubAppSewingBase<CUIWinSewing>;
template class CUISubAppSewingBase<CUIWinZRL>;

} // namespace UICTalix0

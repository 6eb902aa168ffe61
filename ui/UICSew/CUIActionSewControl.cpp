/*
 * Ties the action's lifetime to the sub-application's create and terminate steps, and gives
 * derived actions their controller.
 */
#include "ui/UICSew/CUIActionSewControl.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICSew/UICSewMsgBus.h"

namespace UICSew {

CUIActionSewControl::CUIActionSewControl(CUICSewControl* control) : m_control(control)
{
    TCSI_ASSERT(control != nullptr);
}

bool CUIActionSewControl::create()
{
    UICI::IUIAction::addRef();
    return true;
}

bool CUIActionSewControl::resolveRelations()
{
    return checkMsgBus("CUIActionSewControl");
}

void CUIActionSewControl::terminate()
{
    // The thing is ended first, because the release may destroy this object.
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

void CUIActionSewControl::execute(float /*argument*/) {}

} // namespace UICSew

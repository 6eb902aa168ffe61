/*
 * Turns a press into one reset message for the TEMP layer. The scope is worked out at each press
 * from the combination's state at that moment, so nothing is remembered between presses.
 */
#include "ui/UICSew/CUIActionSewClearStitchSettings.h"

#include "messaging/MSBI/CMsgSewResetStitchSettings.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/UICSewMsgBus.h"

namespace UICSew {

CUIActionSewClearStitchSettings::CUIActionSewClearStitchSettings(CUICSewControl* control) : m_control(control) {}

bool CUIActionSewClearStitchSettings::create()
{
    UICI::IUIAction::addRef();
    return true;
}

bool CUIActionSewClearStitchSettings::resolveRelations()
{
    return hasMsgBus();
}

void CUIActionSewClearStitchSettings::terminate()
{
    // The release comes last, as it may destroy this object.
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

void CUIActionSewClearStitchSettings::execute(float /*argument*/)
{
    sendBusMsg(new MSBI::CMsgSewResetStitchSettings(MSBI::CMsgSewResetStitchSettings::eTemporary, scopeValue()));
}

std::int32_t CUIActionSewClearStitchSettings::scopeValue() const
{
    const CUICSewStitchSnapshotCombination* combination =
        m_control != nullptr ? m_control->getStitchSnapshotCombination() : nullptr;
    // A missing controller, a missing combination and a partial selection all give 1.
    return combination != nullptr && combination->isAllPatternsModelOn() ? 0 : 1;
}

} // namespace UICSew

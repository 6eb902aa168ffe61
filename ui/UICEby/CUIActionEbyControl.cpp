/*
 * Turns user commands into calls on the one embroidery controller handed in at construction. The
 * base class handles the reference count and the check for the message bus, and most actions
 * simply forward execute to one controller operation. Two do more: skipping first converts its
 * argument to a signed stitch count, and going to a stitch asks the user for a number and skips by
 * the difference.
 */
#include "ui/UICEby/CUIActionEbyControl.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/UICEbyTrace.h"
#include "ui/UICUtil/IUIWinMsgBox.h"

namespace UICEby {

CUIActionEbyControl::CUIActionEbyControl(CUICEbyControl* control) : m_control(control)
{
    // The execute methods use this pointer without testing it, so a valid controller is a
    // precondition of every action.
    TCSI_ASSERT(control != nullptr);
}

bool CUIActionEbyControl::create()
{
    // Taken before the base's create and kept even if that returns false; terminate gives it back.
    UICI::IUIAction::addRef();
    return UICI::IUIThing::create();
}

bool CUIActionEbyControl::resolveRelations()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    // The manager may exist without a bus, so both are tested. Neither is kept.
    if (manager != nullptr && manager->getMsgBus() != nullptr) {
        return true;
    }
    g_trace.line(TCSI::kTraceFatalError, "CUIActionEbyControl: no MSBI::IMsgBusMGR available!");
    return false;
}

void CUIActionEbyControl::terminate()
{
    UICI::IUIThing::terminate();
    // Comes last because it may drop the final reference; no member may be touched after it.
    UICI::IUIAction::release();
}

void CUIActionEbyAddDesign::execute(float /*argument*/)
{
    getControl()->addDesign();
}

void CUIActionEbyAdjustThreadTension::execute(float /*argument*/)
{
    getControl()->adjustThreadTension();
}

void CUIActionEbyChangeStitchSettings::execute(float /*argument*/)
{
    getControl()->changeStitchSettings();
}

void CUIActionEbyChangeThreadBrand::execute(float /*argument*/)
{
    getControl()->changeThreadBrand();
}

void CUIActionEbyCheckDesignBottomLeft::execute(float /*argument*/)
{
    getControl()->checkDesignBottomLeft();
}

void CUIActionEbyCheckDesignBottomRight::execute(float /*argument*/)
{
    getControl()->checkDesignBottomRight();
}

void CUIActionEbyCheckDesignCenter::execute(float /*argument*/)
{
    getControl()->checkDesignCenter();
}

void CUIActionEbyCheckDesignOutline::execute(float /*argument*/)
{
    getControl()->checkDesignOutline();
}

void CUIActionEbyCheckDesignTopLeft::execute(float /*argument*/)
{
    getControl()->checkDesignTopLeft();
}

void CUIActionEbyCheckDesignTopRight::execute(float /*argument*/)
{
    getControl()->checkDesignTopRight();
}

void CUIActionEbyDeleteDesign::execute(float /*argument*/)
{
    getControl()->deleteDesign();
}

void CUIActionEbyEditDesign::execute(float /*argument*/)
{
    getControl()->editDesign();
}

void CUIActionEbyEndlessFillHoop::execute(float /*argument*/)
{
    getControl()->endlessEbyFillHoop();
}

void CUIActionEbyEscape::execute(float /*argument*/)
{
    getControl()->escape();
}

void CUIActionEbyMoveHoopToThreadingPosition::execute(float /*argument*/)
{
    getControl()->moveHoopToThreadingPosition();
}

void CUIActionEbyNewDesign::execute(float /*argument*/)
{
    getControl()->newDesign();
}

void CUIActionEbyOK::execute(float /*argument*/)
{
    getControl()->ok();
}

void CUIActionEbySaveDesign::execute(float /*argument*/)
{
    getControl()->saveDesign();
}

void CUIActionEbySelectDesignByNumber::execute(float /*argument*/)
{
    getControl()->selectDesignByNumber();
}

// Both small ranges exclude 0 and include 10: 0.25 and 10 give 1, -3 gives -1, while 10.5 goes
// straight to the cast and gives 10. The argument must fit a 32-bit integer.
std::int32_t CUIActionEbySkipStitches::skipCount(float argument)
{
    if (argument > 0.0F && argument <= 10.0F) {
        argument = 1.0F;
    } else if (argument < 0.0F && argument >= -10.0F) {
        argument = -1.0F;
    }
    return static_cast<std::int32_t>(argument);
}

void CUIActionEbySkipStitches::execute(float argument)
{
    getControl()->skipStitches(skipCount(argument));
}

void CUIActionEbyStitchOut::execute(float /*argument*/)
{
    getControl()->stitchOut();
}

void CUIActionEbyUndoSkipStitches::execute(float /*argument*/)
{
    getControl()->undoSkipStitches();
}

void CUIActionEbyGoToUserStitch::execute(float /*argument*/)
{
    // Lives until execute returns, so it still holds when running is allowed again at the end.
    MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
    // The index counts from 0, the user's number from 1: index 41 is shown as 42.
    const std::int32_t shown = getControl()->getCurrentStitchIndex() + 1;
    // Paired with send(true) below. Keep every path between them running through to it, or the
    // module stays barred from running.
    send(false);
    PARI::ParameterPtr entry(new PARI::CParameter(kParameterLongValue));
    // Presets the box with the current number in the temporary layer, from which the answer is
    // read back.
    entry->setTempValue(new PARI::CVariant(shown));
    if (UICUtil::IUIWinMsgBox::show(kBoxType, kBoxText, entry, nullptr) == UICUtil::IUIWinMsgBox::kResultConfirmed) {
        const PARI::VariantConstPtr chosen = entry->getValue(PARI::CParameter::eTemporaryLayer, true);
        // The type is tested before getLong is called. An unchanged number posts no skip.
        if (!chosen.isNull() && PARI::CVariant::isScalarType(chosen->getType()) && chosen->getLong() != shown) {
            // The difference is relative and signed: from 42, choosing 100 skips 58 and choosing
            // 10 skips -32. It bypasses skipCount, which would shrink a difference of 5 to 1.
            getControl()->skipStitches(chosen->getLong() - shown);
        }
    }
    send(true);
}

} // namespace UICEby

/*
 * Fills the stitch snapshot's static display settings and supplies two helpers for the offset
 * keys: one makes an increment action, the other ties a caller's two actions to their start and
 * stop codes.
 */
#include "ui/UICTalix0/SewingSubAppSupport.h"

#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UICUtil/CUIActionIncrementParameter.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UIF/looks/CUIFColor.h"

namespace UICTalix0 {

void applySewingPresentationSettings()
{
    using UICSew::CUICSewStitchSnapshot;
    // These are static members, so the values outlast the call and hold until something else
    // writes them.
    CUICSewStitchSnapshot::s_enhancedPreview = true;
    CUICSewStitchSnapshot::s_combinationImageWidth = 410;
    CUICSewStitchSnapshot::s_combinationImageHeight = 20;
    CUICSewStitchSnapshot::s_thumbnailWidth = 80;
    CUICSewStitchSnapshot::s_thumbnailHeight = 60;
    CUICSewStitchSnapshot::s_stitchColour = UIF::CUIFColor(250, 250, 250, 0);
    CUICSewStitchSnapshot::s_rangeColour = UIF::CUIFColor(255, 0, 0, 0);
}

UICUtil::CUIActionIncrementParameter* makeSewingOffsetAction(float step)
{
    // The sign of the step gives the direction: -0.2 makes the decrement, 0.2 the increment.
    return new UICUtil::CUIActionIncrementParameter(kSewingOffsetXId, step);
}

void bindSewingRepeatKeys(UICUtil::CUIVFMActionDelegator& delegator, UICI::IUIAction* decrement,
                          UICI::IUIAction* increment)
{
    delegator.setRepeatableAction(kSewingDecrementStartKey, kSewingDecrementStopKey, kSewingRepeatIntervalMs,
                                  decrement);
    delegator.setRepeatableAction(kSewingIncrementStartKey, kSewingIncrementStopKey, kSewingRepeatIntervalMs,
                                  increment);
}

} // namespace UICTalix0

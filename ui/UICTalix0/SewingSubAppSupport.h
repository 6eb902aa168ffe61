#pragma once
// What the sewing and the stitch-regulator sub-applications share: the sewing presentation
// settings, the offset actions of the repeat keys and their bindings.
// Thread: the UI thread.
#include "io/VFM/VirtualFunctionCodes.h"

#include <cstdint>

namespace UICI {
class IUIAction;
}

namespace UICUtil {
class CUIActionIncrementParameter;
class CUIVFMActionDelegator;
} // namespace UICUtil

namespace UICTalix0 {

// SEW_OFFSET_X, which the repeat keys step by 0.2 mm either way.
constexpr std::uint16_t kSewingOffsetXId = 214;
constexpr float kSewingOffsetStep = 0.2f;
// The repeat keys: start and stop codes of the decrement and of the increment, and their interval.
constexpr int kSewingDecrementStartKey = VFM::eFunctionNeedleLeft;
constexpr int kSewingIncrementStartKey = VFM::eFunctionNeedleRight;
constexpr int kSewingDecrementStopKey = VFM::eFunctionNeedleLeftEnd;
constexpr int kSewingIncrementStopKey = VFM::eFunctionNeedleRightEnd;
constexpr std::uint32_t kSewingRepeatIntervalMs = 200;

// The process-wide values of the sewing UI for the sewing screens: the enhanced preview, the
// combination strip 410 x 20, thumbnails 80 x 60, stitches in (250, 250, 250) and forbidden needle
// ranges in red.
void applySewingPresentationSettings();

// A new offset action on SEW_OFFSET_X with the step (no reference taken).
UICUtil::CUIActionIncrementParameter* makeSewingOffsetAction(float step);

// Binds the repeat keys: (6, 8) to the decrement, (7, 9) to the increment, every 200 ms.
void bindSewingRepeatKeys(UICUtil::CUIVFMActionDelegator& delegator, UICI::IUIAction* decrement,
                          UICI::IUIAction* increment);

} // namespace UICTalix0

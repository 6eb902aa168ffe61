#pragma once
// The events of the UI application's own statecharts, ids 8001 to 8006 (none carries data): the
// end of an action's statechart, a request to perform it, and the touch calibration's answers.
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace UICTalix0 {

template <std::int32_t Id>
class CUICTalix0PlainEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CUICTalix0PlainEvent() : FwEvent(kId) {}
};

using evUICTerminate = CUICTalix0PlainEvent<8001>;
using evUICPerformAction = CUICTalix0PlainEvent<8002>;
using evUICCalibratePointDone = CUICTalix0PlainEvent<8003>;
using evUICCalibratePointFailed = CUICTalix0PlainEvent<8004>;
using evUICCalibrateDone = CUICTalix0PlainEvent<8005>;
using evUICCalibrateFailed = CUICTalix0PlainEvent<8006>;

} // namespace UICTalix0

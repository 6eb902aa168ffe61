#pragma once
// Package-internal: the position windows that the system's own code names, which the window
// table must hold.

namespace UMS {

inline constexpr const char* kSystemWindows[] = {
    "MMP_SpeedMeasuring", "UMS_ExceptionStop", "USC_NeedleStopTop", "USC_NeedleStopBottom", "USCT_BigWindow",
    "USC_Kickback",       "EMC_NeedleStopTop", "PW_NeedleUp",       "PW_NeedleDown",        "UTO_ObservingTrigger",
};

} // namespace UMS

#include "ui/UUIWin32/CUUIWin32MGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace UUIWin32 {

TCSI::CTraceObservable g_trace("UUIWin32");

CUUIWin32MGR::CUUIWin32MGR() : CBasicSubSystemMGR({"UUI", 29, true}, g_trace) {}

} // namespace UUIWin32

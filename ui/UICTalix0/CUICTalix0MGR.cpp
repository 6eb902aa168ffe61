#include "ui/UICTalix0/CUICTalix0MGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace UICTalix0 {

TCSI::CTraceObservable g_trace("UICTalix0");

CUICTalix0MGR::CUICTalix0MGR() : CBasicSubSystemMGR({"UIC", 30, true}, g_trace) {}

} // namespace UICTalix0

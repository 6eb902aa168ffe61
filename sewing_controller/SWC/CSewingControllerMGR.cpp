#include "sewing_controller/SWC/CSewingControllerMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace SWC {

TCSI::CTraceObservable g_trace("SWC");

CSewingControllerMGR::CSewingControllerMGR() : CBasicSubSystemMGR({"SWC", 13}, g_trace) {}

} // namespace SWC

#include "drives/FFYZB2/CFabricFeedYMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace FFYZB2 {

TCSI::CTraceObservable g_trace("FFYZB2");

CFabricFeedYMGR::CFabricFeedYMGR() : CBasicSubSystemMGR({"FFY", 1}, g_trace) {}

} // namespace FFYZB2

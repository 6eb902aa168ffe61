#include "drives/NPXZB2/CNeedlePositionXMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace NPXZB2 {

TCSI::CTraceObservable g_trace("NPXZB2");

CNeedlePositionXMGR::CNeedlePositionXMGR() : CBasicSubSystemMGR({"NPX", 1}, g_trace) {}

} // namespace NPXZB2

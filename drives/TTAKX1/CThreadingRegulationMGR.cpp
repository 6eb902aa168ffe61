#include "drives/TTAKX1/CThreadingRegulationMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace TTAKX1 {

TCSI::CTraceObservable g_trace("TTAKX1");

CThreadingRegulationMGR::CThreadingRegulationMGR() : CBasicSubSystemMGR({"TTA", 1}, g_trace) {}

} // namespace TTAKX1

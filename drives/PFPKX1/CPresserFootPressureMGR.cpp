#include "drives/PFPKX1/CPresserFootPressureMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace PFPKX1 {

TCSI::CTraceObservable g_trace("PFPKX1");

CPresserFootPressureMGR::CPresserFootPressureMGR() : CBasicSubSystemMGR({"PFP", 22}, g_trace) {}

} // namespace PFPKX1

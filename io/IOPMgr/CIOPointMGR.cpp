#include "io/IOPMgr/CIOPointMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace IOPMgr {

TCSI::CTraceObservable g_trace("IOPMgr");

CIOPointMGR::CIOPointMGR() = default;

} // namespace IOPMgr

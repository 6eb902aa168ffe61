#include "drives/UTOQel/CUpperThreadObserverMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace UTOQel {

TCSI::CTraceObservable g_trace("UTO");

CUpperThreadObserverMGR::CUpperThreadObserverMGR() : CBasicSubSystemMGR({"UTO", 5}, g_trace) {}

} // namespace UTOQel

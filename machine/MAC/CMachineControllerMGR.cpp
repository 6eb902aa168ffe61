#include "machine/MAC/CMachineControllerMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace MAC {

TCSI::CTraceObservable g_trace("MAC");

CMachineControllerMGR::CMachineControllerMGR() : CBasicSubSystemMGR({"MAC", 25}, g_trace) {}

} // namespace MAC

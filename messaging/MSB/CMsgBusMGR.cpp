#include "messaging/MSB/CMsgBusMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace MSB {

TCSI::CTraceObservable g_trace("MSB");

CMsgBusMGR::CMsgBusMGR() : CBasicSubSystemMGR({"MSB", 12}, g_trace) {}

} // namespace MSB

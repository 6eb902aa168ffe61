#include "host_link/ADX/CDataExchangeMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace ADX {

TCSI::CTraceObservable g_trace("ADX");

CDataExchangeMGR::CDataExchangeMGR() : CBasicSubSystemMGR({"ADX", 20}, g_trace) {}

} // namespace ADX

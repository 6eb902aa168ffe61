#include "host_link/ADX/CDataExchangeMGR.h"

#include "host_link/ADX/AdxTrace.h"

namespace ADX {

CDataExchangeMGR::CDataExchangeMGR() : CBasicSubSystemMGR({"ADX", 20}, g_trace) {}

} // namespace ADX

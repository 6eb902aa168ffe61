#include "messaging/EXM/CExmMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace EXM {

TCSI::CTraceObservable g_trace("EXM");

CExmMGR::CExmMGR() : CBasicSubSystemMGR({"EXM", 5}, g_trace) {}

} // namespace EXM

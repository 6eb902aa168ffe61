#include "io/KICS/CKeyInputControlMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace KICS {

TCSI::CTraceObservable g_trace("KICS");

CKeyInputControlMGR::CKeyInputControlMGR() : CBasicSubSystemMGR({"KIC", 11}, g_trace) {}

} // namespace KICS

#include "io/PDOZB2/CPowerDownObserverMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace PDOZB2 {

TCSI::CTraceObservable g_trace("PDOZB2", TCSI::kTraceFatalError);

CPowerDownObserverMGR::CPowerDownObserverMGR() : CBasicSubSystemMGR({"PDO", 0}, g_trace) {}

} // namespace PDOZB2

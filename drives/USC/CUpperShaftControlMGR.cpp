#include "drives/USC/CUpperShaftControlMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace USC {

TCSI::CTraceObservable g_trace("USC");

CUpperShaftControlMGR::CUpperShaftControlMGR() = default;

} // namespace USC

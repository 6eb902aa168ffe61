#include "io/MIES/CManualIncrementEncoderMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace MIES {

TCSI::CTraceObservable g_trace("MIES");

CManualIncrementEncoderMGR::CManualIncrementEncoderMGR() : CBasicSubSystemMGR({"MIE", 11}, g_trace) {}

} // namespace MIES

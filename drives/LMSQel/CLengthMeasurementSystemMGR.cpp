#include "drives/LMSQel/CLengthMeasurementSystemMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace LMSQel {

TCSI::CTraceObservable g_trace("LMS");

CLengthMeasurementSystemMGR::CLengthMeasurementSystemMGR() : CBasicSubSystemMGR({"LMS", 5}, g_trace) {}

} // namespace LMSQel

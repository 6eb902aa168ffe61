/*
 * Defines the sewing controller's two process-wide trace channels and formats numbers for its
 * trace lines.
 */
#include "sewing_controller/SWC/core/SwcTrace.h"

#include "serialisation/SERI/NumberText.h"

namespace SWC {

TCSI::CTraceObservable g_trace("SWC");
TCSI::CTraceObservable g_timeTrace("SWC_Time");

std::string traceNumber(double value)
{
    return SERI::formatDouble("%g", value);
}

} // namespace SWC

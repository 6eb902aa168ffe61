/*
 * Defines the trace object that the header declares, named "UEPExp".
 */
#include "machine/UEPExp/UepExpTrace.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UEPExp {

TCSI::CTraceObservable g_trace("UEPExp");

} // namespace UEPExp

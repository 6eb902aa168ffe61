/*
 * Defines the one trace channel through which the gateway's code reports refusals.
 */
#include "host_link/MGC/MgcTrace.h"

namespace MGC {

TCSI::CTraceObservable g_trace("MGC", TCSI::kTraceInfo);

} // namespace MGC

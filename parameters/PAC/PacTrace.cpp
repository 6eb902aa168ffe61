/*
 * Defines the one trace channel that the package's code shares.
 */
#include "parameters/PAC/PacTrace.h"

namespace PAC {

TCSI::CTraceObservable g_trace("PAC", TCSI::kTraceInfo);

} // namespace PAC

/*
 * Defines the trace observable that the package's sources share, at level Warning.
 */
#include "parameters/PARI/PariTrace.h"

namespace PARI {

TCSI::CTraceObservable g_trace("PARI", TCSI::kTraceWarning);

} // namespace PARI

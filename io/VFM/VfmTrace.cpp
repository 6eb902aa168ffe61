/*
 * Defines the one trace object the package's sources share.
 */
#include "io/VFM/VfmTrace.h"

namespace VFM {

TCSI::CTraceObservable g_trace("VFM", TCSI::kTraceWarning);

} // namespace VFM

/*
 * Defines the one trace object that users of the header share.
 */
#include "ui/UICTalix0/UICTalix0Trace.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UICTalix0 {

TCSI::CTraceObservable g_trace("UICTalix0");

} // namespace UICTalix0

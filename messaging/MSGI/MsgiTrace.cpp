/*
 * Defines the single trace object behind the header's extern declaration.
 */
#include "messaging/MSGI/MsgiTrace.h"

namespace MSGI {

TCSI::CTraceObservable g_trace("MSGI");

} // namespace MSGI

#include "host_link/ADX/AdxTrace.h"

namespace ADX {

TCSI::CTraceObservable g_trace("ADX");

} // namespace ADX

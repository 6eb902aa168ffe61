#include "machine/MAC/MacTrace.h"

namespace MAC {

TCSI::CTraceObservable g_trace("MAC");

} // namespace MAC

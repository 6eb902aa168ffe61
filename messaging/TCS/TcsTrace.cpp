#include "messaging/TCS/TcsTrace.h"

namespace TCS {

TCSI::CTraceObservable g_trace("TCS");

} // namespace TCS

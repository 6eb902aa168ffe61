#include "framework/TWD/TwdTrace.h"

namespace TWD {

TCSI::CTraceObservable g_trace("TWD");

} // namespace TWD

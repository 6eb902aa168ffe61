#include "messaging/MSB/MsbTrace.h"

namespace MSB {

TCSI::CTraceObservable g_trace("MSB");

} // namespace MSB

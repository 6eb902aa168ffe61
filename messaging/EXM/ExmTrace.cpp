#include "messaging/EXM/ExmTrace.h"

namespace EXM {

TCSI::CTraceObservable g_trace("EXM");

} // namespace EXM

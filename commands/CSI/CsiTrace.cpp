#include "commands/CSI/CsiTrace.h"

namespace CSI {

TCSI::CTraceObservable g_trace("CSI");

} // namespace CSI

#include "messaging/MSBI/MsbiTrace.h"

namespace MSBI {

TCSI::CTraceObservable g_trace("MSBI");

} // namespace MSBI

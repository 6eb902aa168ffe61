#include "host_link/QDL/QdlTrace.h"

namespace QDL {

TCSI::CTraceObservable g_trace("QDL");

} // namespace QDL

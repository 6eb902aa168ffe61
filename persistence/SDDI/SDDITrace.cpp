#include "persistence/SDDI/SDDITrace.h"

namespace SDDI {

TCSI::CTraceObservable g_trace("SDDI");

} // namespace SDDI

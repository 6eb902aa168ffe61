#include "persistence/PLA/PLATrace.h"

namespace PLA {

TCSI::CTraceObservable g_trace("PLA");

} // namespace PLA

#include "emulator/PFE/PFETrace.h"

namespace PFE {

TCSI::CTraceObservable g_trace("PFE");

} // namespace PFE

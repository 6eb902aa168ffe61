#include "persistence/SDD/SDDTrace.h"

namespace SDD {

TCSI::CTraceObservable g_trace("SDD");

} // namespace SDD

/*
 * Defines the observable that ICmd::trace falls back to.
 */
#include "commands/CMDI/CmdiTrace.h"

namespace CMDI {

TCSI::CTraceObservable g_trace("CMDI", TCSI::kTraceError);

} // namespace CMDI

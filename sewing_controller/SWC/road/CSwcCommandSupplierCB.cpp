/*
 * Both bodies first trace at Error level and then call the assertion handler, so a strategy's
 * request that reaches the base class, having met no override, is named in the trace before the
 * assertion.
 */
#include "sewing_controller/SWC/road/CSwcCommandSupplierCB.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

void CSwcCommandSupplierCB::startBackSteppingRestoring()
{
    g_trace.line(TCSI::kTraceError, "CSwcCommandSupplierCB::startBackSteppingRestoring()  base class does nothing");
    TCSI::assertionFailed(__FILE__, 35);
}

void CSwcCommandSupplierCB::startRegularSewing()
{
    g_trace.line(TCSI::kTraceError, "CSwcCommandSupplierCB::startRegularSewing()  base class does nothing");
    TCSI::assertionFailed(__FILE__, 42);
}

} // namespace SWC

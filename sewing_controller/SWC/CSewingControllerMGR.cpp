#include "sewing_controller/SWC/CSewingControllerMGR.h"

#include "sewing_controller/SWC/CSwcAxisServer.h"
#include "sewing_controller/SWC/SwcTrace.h"

namespace SWC {

CSewingControllerMGR::CSewingControllerMGR() : CBasicSubSystemMGR({"SWC", 13}, g_trace) {}

// The axes own channel senders: they go now, while the framework still runs, not by static
// destruction after it has ended. A later use makes them again.
void CSewingControllerMGR::doTerminate()
{
    traceStep("::doTerminate");
    CSwcAxisServer::destroyInstance();
}

} // namespace SWC

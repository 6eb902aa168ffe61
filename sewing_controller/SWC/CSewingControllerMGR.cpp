#include "sewing_controller/SWC/CSewingControllerMGR.h"

#include "sewing_controller/SWC/SwcTrace.h"

namespace SWC {

CSewingControllerMGR::CSewingControllerMGR() : CBasicSubSystemMGR({"SWC", 13}, g_trace) {}

} // namespace SWC

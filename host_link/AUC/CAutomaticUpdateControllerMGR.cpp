#include "host_link/AUC/CAutomaticUpdateControllerMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace AUC {

TCSI::CTraceObservable g_trace("AUC");

CAutomaticUpdateControllerMGR::CAutomaticUpdateControllerMGR() : CBasicSubSystemMGR({"AUC", 20}, g_trace) {}

} // namespace AUC

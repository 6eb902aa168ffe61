#include "drives/USSZB2/CUpperShaftSecurityMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace USSZB2 {

TCSI::CTraceObservable g_trace("USS");

CUpperShaftSecurityMGR::CUpperShaftSecurityMGR() : CBasicSubSystemMGR({"USS", 11}, g_trace) {}

void CUpperShaftSecurityMGR::setInstance(CUpperShaftSecurityMGR* manager)
{
    SYMI::CManagerSingleton<CUpperShaftSecurityMGR>::setInstance(manager);
}

CUpperShaftSecurityMGR* CUpperShaftSecurityMGR::getInstance()
{
    return SYMI::CManagerSingleton<CUpperShaftSecurityMGR>::getInstance();
}

} // namespace USSZB2

#include "drives/UMS/CUpperMainShaftMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace UMS {

TCSI::CTraceObservable g_trace("UMS");

CUpperMainShaftMGR::CUpperMainShaftMGR() : CBasicSubSystemMGR({"UMS", 13}, g_trace) {}

void CUpperMainShaftMGR::setInstance(CUpperMainShaftMGR* manager)
{
    SYMI::CManagerSingleton<CUpperMainShaftMGR>::setInstance(manager);
}

CUpperMainShaftMGR* CUpperMainShaftMGR::getInstance()
{
    return SYMI::CManagerSingleton<CUpperMainShaftMGR>::getInstance();
}

} // namespace UMS

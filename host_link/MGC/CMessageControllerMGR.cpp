#include "host_link/MGC/CMessageControllerMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace MGC {

TCSI::CTraceObservable g_trace("MGC", TCSI::kTraceInfo);

CMessageControllerMGR::CMessageControllerMGR() : CBasicSubSystemMGR({"MGC", 13}, g_trace) {}

void CMessageControllerMGR::setInstance(CMessageControllerMGR* manager)
{
    SYMI::CManagerSingleton<CMessageControllerMGR>::setInstance(manager);
}

CMessageControllerMGR* CMessageControllerMGR::getInstance()
{
    return SYMI::CManagerSingleton<CMessageControllerMGR>::getInstance();
}

} // namespace MGC

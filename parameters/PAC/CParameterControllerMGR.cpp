#include "parameters/PAC/CParameterControllerMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace PAC {

TCSI::CTraceObservable g_trace("PAC", TCSI::kTraceInfo);

CParameterControllerMGR::CParameterControllerMGR() : CBasicSubSystemMGR({"PAC", 13}, g_trace) {}

void CParameterControllerMGR::setInstance(CParameterControllerMGR* manager)
{
    SYMI::CManagerSingleton<CParameterControllerMGR>::setInstance(manager);
}

CParameterControllerMGR* CParameterControllerMGR::getInstance()
{
    return SYMI::CManagerSingleton<CParameterControllerMGR>::getInstance();
}

} // namespace PAC

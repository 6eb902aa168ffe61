#include "commands/CSI/CCommandScriptInterpreterMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace CSI {

TCSI::CTraceObservable g_trace("CSI");

CCommandScriptInterpreterMGR::CCommandScriptInterpreterMGR() : CBasicSubSystemMGR({"CSI", 19}, g_trace) {}

void CCommandScriptInterpreterMGR::setInstance(CCommandScriptInterpreterMGR* manager)
{
    SYMI::CManagerSingleton<CCommandScriptInterpreterMGR>::setInstance(manager);
}

CCommandScriptInterpreterMGR* CCommandScriptInterpreterMGR::getInstance()
{
    return SYMI::CManagerSingleton<CCommandScriptInterpreterMGR>::getInstance();
}

} // namespace CSI

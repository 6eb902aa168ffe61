#include "ui/UICSimTalix1/CUICSimTalix1MGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace UICSimTalix1 {

TCSI::CTraceObservable g_trace("UICSimTalix1");

CUICSimTalix1MGR::CUICSimTalix1MGR() : CBasicSubSystemMGR({"CUICSimKX1MGR", 29, true}, g_trace) {}

void CUICSimTalix1MGR::setInstance(CUICSimTalix1MGR* manager)
{
    SYMI::CManagerSingleton<CUICSimTalix1MGR>::setInstance(manager);
}

CUICSimTalix1MGR* CUICSimTalix1MGR::getInstance()
{
    return SYMI::CManagerSingleton<CUICSimTalix1MGR>::getInstance();
}

} // namespace UICSimTalix1

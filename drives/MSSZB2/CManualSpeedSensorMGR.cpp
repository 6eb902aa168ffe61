#include "drives/MSSZB2/CManualSpeedSensorMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace MSSZB2 {

TCSI::CTraceObservable g_trace("MSSZB2");

CManualSpeedSensorMGR::CManualSpeedSensorMGR() : CBasicSubSystemMGR({"MSS", 13}, g_trace) {}

void CManualSpeedSensorMGR::setInstance(CManualSpeedSensorMGR* manager)
{
    SYMI::CManagerSingleton<CManualSpeedSensorMGR>::setInstance(manager);
}

CManualSpeedSensorMGR* CManualSpeedSensorMGR::getInstance()
{
    return SYMI::CManagerSingleton<CManualSpeedSensorMGR>::getInstance();
}

} // namespace MSSZB2

/*
 * Carries the one sensor through the manager's steps: built on the manager's thread, given its
 * observers, configured, initialised, then deinitialised and destroyed. The later steps all work
 * on m_sensor, so creation has to come first; resolving, configuring and initialising report
 * failure when there is none.
 */
#include "drives/MSSZB2/CManualSpeedSensorMGR.h"

#include "drives/MSSZB2/CManualSpeedSensor.h"
#include "drives/MSSZB2/MssTrace.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSSZB2 {

CManualSpeedSensorMGR::CManualSpeedSensorMGR() : CBasicSubSystemMGR({"MSS", 13}, g_trace) {}

CManualSpeedSensorMGR::~CManualSpeedSensorMGR() = default;

void CManualSpeedSensorMGR::setInstance(CManualSpeedSensorMGR* manager)
{
    SYMI::CManagerSingleton<CManualSpeedSensorMGR>::setInstance(manager);
}

CManualSpeedSensorMGR* CManualSpeedSensorMGR::getInstance()
{
    return SYMI::CManagerSingleton<CManualSpeedSensorMGR>::getInstance();
}

void CManualSpeedSensorMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    TCSI_ASSERT(getThread() != nullptr);
    m_sensor = std::make_unique<CManualSpeedSensor>(getThread());
}

bool CManualSpeedSensorMGR::doResolveRelations()
{
    traceStep("::doResolveRelations");
    if (m_sensor == nullptr) {
        return false;
    }
    m_sensor->createObservers();
    return true;
}

bool CManualSpeedSensorMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    return m_sensor != nullptr && m_sensor->readConfiguration();
}

void CManualSpeedSensorMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    if (m_sensor == nullptr) {
        // With no sensor to answer the token, the failure has to be reported here; a null token
        // leaves nobody to tell.
        if (!token.isNull()) {
            token->reportFailure();
        }
        return;
    }
    m_sensor->initialize(token);
}

void CManualSpeedSensorMGR::doPrepareTerminate(Token token)
{
    traceStep("::doPrepareTerminate");
    if (m_sensor != nullptr) {
        m_sensor->deinitialize(token);
    }
}

void CManualSpeedSensorMGR::doTerminate()
{
    traceStep("::doTerminate");
    // The observers go with the sensor, so their pollers must have ended by now, which
    // doPrepareTerminate sees to.
    m_sensor.reset();
}

} // namespace MSSZB2

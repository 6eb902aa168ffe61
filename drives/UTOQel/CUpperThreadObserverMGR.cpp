/*
 * Carries the upper-thread observer through the steps of its subsystem: creation, configuration,
 * wiring to sensor and exception manager, start, mode changes and destruction. The order matters,
 * because the observer's counts and sensor must be set before doInitialize starts it. Apart from
 * creation, the steps tolerate a missing observer, and problems met on the way are traced.
 */
#include "drives/UTOQel/CUpperThreadObserverMGR.h"

#include "drives/UTOQel/CUpperThreadObserver.h"
#include "drives/UTOQel/UtoTrace.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "persistence/PLAI/IPersistenceMGR.h"

namespace UTOQel {

TCSI::CTraceObservable g_trace("UTO");

CUpperThreadObserverMGR::CUpperThreadObserverMGR() : CBasicSubSystemMGR({"UTO", 5}, g_trace) {}

// Defined here because destroying the unique_ptr members needs the complete types, which the
// header only declares forward.
CUpperThreadObserverMGR::~CUpperThreadObserverMGR() = default;

void CUpperThreadObserverMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_observer = std::make_unique<CUpperThreadObserver>(getThread());
    m_parameters = std::make_unique<PARI::CPublicParamSetPacker>(kParameterSetName);
}

bool CUpperThreadObserverMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    if (m_observer == nullptr) {
        return false;
    }
    // A failed load is traced but does not stop the start-up.
    if (!m_parameters->load()) {
        g_trace.line(TCSI::kTraceError, std::string("the parameter set ") + kParameterSetName + " cannot be loaded");
    }
    // Without a persistence manager the observer keeps its default counts, 5 and 10.
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        static_cast<void>(persistence->loadObject(*m_observer, CUpperThreadObserver::kClassName));
    }
    return true;
}

bool CUpperThreadObserverMGR::doResolveRelations()
{
    traceStep("::doResolveRelations");
    if (m_observer == nullptr) {
        return false;
    }
    // Without a point manager the sensor stays null; the step still succeeds, and the failure
    // shows in doInitialize, where start returns false.
    if (IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance()) {
        m_observer->setSensor(IOPI::IDigitalInput::fromIOPoint(points->getIOPoint(CUpperThreadObserver::kSensorName)));
        m_observer->setExceptionManager(SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance());
    }
    return true;
}

void CUpperThreadObserverMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    if (m_observer == nullptr || !m_observer->start()) {
        g_trace.line(TCSI::kTraceError, "the upper-thread observer has no sensor \"diUto\" or does not start");
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
}

void CUpperThreadObserverMGR::onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token)
{
    CBasicSubSystemMGR::onEnterRunMode(runMode, subMode, token);
    if ((runMode == SYMI::eService || runMode == SYMI::eProductionTest) && m_observer != nullptr) {
        TCSI_ASSERT(m_observer->queueEnterSRCMode());
    }
}

void CUpperThreadObserverMGR::doPrepareModeChange(Token)
{
    traceStep("::doPrepareModeChange");
    if (m_observer != nullptr) {
        // Queued at every mode change, not only when leaving a service mode; the observer ignores
        // it outside its service test.
        TCSI_ASSERT(m_observer->queuePrepareModeChange());
    }
}

void CUpperThreadObserverMGR::doTerminate()
{
    traceStep("::doTerminate");
    // The observer's destructor stops its timers and gives back the window; pointers fetched
    // earlier are invalid from here on.
    m_observer.reset();
    m_parameters.reset();
}

UTOI::IUpperThreadObserver* CUpperThreadObserverMGR::getUpperThreadObserver()
{
    return m_observer.get();
}

} // namespace UTOQel

/*
 * Passes the life-cycle steps of the subsystem on to one circuit object, which exists from
 * doCreateSubSystem until doTerminate. doCreateSubSystem has to come first, since the
 * configuration, the wiring and the start are applied to that object. The steps in between test
 * m_circuit, so a step that comes without a circuit reports failure or does nothing instead of
 * dereferencing null.
 */
#include "drives/USSZB2/CUpperShaftSecurityMGR.h"

#include "drives/USSZB2/CUpperShaftSecurity.h"
#include "drives/USSZB2/UssTrace.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/TCSI/assertionFailed.h"

namespace USSZB2 {

TCSI::CTraceObservable g_trace("USS");

CUpperShaftSecurityMGR::CUpperShaftSecurityMGR() : CBasicSubSystemMGR({"USS", 11}, g_trace) {}

CUpperShaftSecurityMGR::~CUpperShaftSecurityMGR() = default;

void CUpperShaftSecurityMGR::setInstance(CUpperShaftSecurityMGR* manager)
{
    SYMI::CManagerSingleton<CUpperShaftSecurityMGR>::setInstance(manager);
}

CUpperShaftSecurityMGR* CUpperShaftSecurityMGR::getInstance()
{
    return SYMI::CManagerSingleton<CUpperShaftSecurityMGR>::getInstance();
}

void CUpperShaftSecurityMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    TCSI_ASSERT(getThread() != nullptr);
    m_circuit = std::make_unique<CUpperShaftSecurity>(getThread());
}

bool CUpperShaftSecurityMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    if (m_circuit == nullptr) {
        return false;
    }
    m_circuit->readConfiguration();
    return true;
}

bool CUpperShaftSecurityMGR::doResolveRelations()
{
    traceStep("::doResolveRelations");
    return m_circuit != nullptr && m_circuit->resolveRelations();
}

void CUpperShaftSecurityMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    // Without a circuit the step fails through the token, if there is one; otherwise the circuit
    // gets the token and answers for the step.
    if (m_circuit == nullptr) {
        if (!token.isNull()) {
            token->reportFailure();
        }
        return;
    }
    m_circuit->initialize(token);
}

void CUpperShaftSecurityMGR::doPrepareTerminate(Token token)
{
    traceStep("::doPrepareTerminate");
    if (m_circuit != nullptr) {
        m_circuit->deinitialize(token);
    }
}

void CUpperShaftSecurityMGR::doLeaveRunning()
{
    if (m_circuit != nullptr) {
        m_circuit->stop();
    }
}

void CUpperShaftSecurityMGR::onFatalError()
{
    if (m_circuit != nullptr) {
        m_circuit->onFatalError();
    }
}

void CUpperShaftSecurityMGR::doTerminate()
{
    traceStep("::doTerminate");
    // From here getCircuit gives null, and a late doLeaveRunning or onFatalError does nothing.
    m_circuit.reset();
}

} // namespace USSZB2

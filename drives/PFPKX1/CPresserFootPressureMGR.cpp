/*
 * Builds the pressure statechart together with its parameter set and passes each life-cycle step
 * on to the statechart. Both objects are created in doCreateSubSystem and released in doTerminate,
 * and the steps in between check the statechart for null first. Without it, configuration and
 * relations answer false, while initialisation, calibration and the stop do nothing.
 */
#include "drives/PFPKX1/CPresserFootPressureMGR.h"

#include "drives/PFPKX1/CPresserFootPressure.h"
#include "drives/PFPKX1/PfpTrace.h"
#include "parameters/PARI/CPublicParamSetPacker.h"

namespace PFPKX1 {

TCSI::CTraceObservable g_trace("PFPKX1");

CPresserFootPressureMGR::CPresserFootPressureMGR() : CBasicSubSystemMGR({"PFP", 22}, g_trace)
{
    setVersion("PFPKX1", 12, 23, 45);
}

CPresserFootPressureMGR::~CPresserFootPressureMGR() = default;

void CPresserFootPressureMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_pressure = std::make_unique<CPresserFootPressure>(getThread());
    m_parameters = std::make_unique<PARI::CPublicParamSetPacker>(kParameterSetName);
}

bool CPresserFootPressureMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    // This check covers m_parameters too, since the two are created and released together.
    if (m_pressure == nullptr) {
        return false;
    }
    // Both loads run before their results are combined. With a direct && a failed statechart
    // configuration would skip the parameter set and hide its Error trace.
    const bool read = m_pressure->readConfiguration();
    const bool loaded = m_parameters->load();
    if (!loaded) {
        g_trace.line(TCSI::kTraceError, std::string("the parameter set ") + kParameterSetName + " cannot be loaded");
    }
    return read && loaded;
}

bool CPresserFootPressureMGR::doResolveRelations()
{
    traceStep("::doResolveRelations");
    return m_pressure != nullptr && m_pressure->resolveRelations();
}

void CPresserFootPressureMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    if (m_pressure != nullptr) {
        m_pressure->initialize(token);
    }
}

void CPresserFootPressureMGR::doCalibrate(Token token)
{
    traceStep("::doCalibrate");
    if (m_pressure != nullptr) {
        m_pressure->calibrate(token);
    }
}

void CPresserFootPressureMGR::doPrepareTerminate(Token token)
{
    traceStep("::doPrepareTerminate");
    if (m_pressure != nullptr) {
        m_pressure->prepareTerminate(token);
    }
}

void CPresserFootPressureMGR::doTerminate()
{
    traceStep("::doTerminate");
    m_pressure.reset();
    m_parameters.reset();
}

} // namespace PFPKX1

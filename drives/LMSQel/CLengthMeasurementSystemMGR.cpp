#include "drives/LMSQel/CLengthMeasurementSystemMGR.h"

#include "drives/LMSQel/CLMSQelConfiguration.h"
#include "drives/LMSQel/CLengthMeasurementSystem.h"
#include "drives/LMSQel/CSensitivityAdjust.h"
#include "drives/LMSQel/LmsTrace.h"

namespace LMSQel {

TCSI::CTraceObservable g_trace("LMS");

void traceLms(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        g_trace.getWriter(level, TCSI::kCategoryDefault)->writeString(text);
    }
}

CLengthMeasurementSystemMGR::CLengthMeasurementSystemMGR() : CBasicSubSystemMGR({"LMS", 5}, g_trace) {}

CLengthMeasurementSystemMGR::~CLengthMeasurementSystemMGR() = default;

void CLengthMeasurementSystemMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_statechart = std::make_unique<CLengthMeasurementSystem>(getThread());
    m_configuration = std::make_unique<CLMSQelConfiguration>();
    m_sensitivity = std::make_unique<CSensitivityAdjust>();
    m_statechart->setRelations(this, m_configuration.get(), m_sensitivity.get());
}

bool CLengthMeasurementSystemMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    if (m_configuration == nullptr) {
        return false;
    }
    const bool loaded = m_configuration->load();
    return m_sensitivity->takeConfiguration(*m_configuration) && loaded;
}

bool CLengthMeasurementSystemMGR::doResolveRelations()
{
    traceStep("::doResolveRelations");
    // Missing points are reported by the initialisation, which can name them.
    if (m_statechart != nullptr) {
        m_statechart->resolveRelations();
        m_sensitivity->resolveRelations();
    }
    return true;
}

void CLengthMeasurementSystemMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    if (m_statechart == nullptr) {
        token->reportFailure();
        return;
    }
    m_sensitivity->initialize(token);
    m_statechart->doInitialize(token);
}

void CLengthMeasurementSystemMGR::doTerminate()
{
    traceStep("::doTerminate");
    // On the manager's thread, the statechart first: it refers to the other two.
    m_statechart.reset();
    m_sensitivity.reset();
    m_configuration.reset();
}

} // namespace LMSQel

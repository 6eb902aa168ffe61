/*
 * Builds the length measurement's three objects, wires them together and leads them through the
 * life-cycle steps: create, read the configuration, resolve the points, initialise, terminate. The
 * steps rely on that order, since each uses what the one before has set up. A buttonhole
 * calibration borrows the configuration and the sensitivity outputs while its sub-mode runs.
 */
#include "drives/LMSQel/CLengthMeasurementSystemMGR.h"

#include "drives/LMSQel/CButtonHoleCalibration.h"
#include "drives/LMSQel/CLMSQelConfiguration.h"
#include "drives/LMSQel/CLengthMeasurementSystem.h"
#include "drives/LMSQel/CSensitivityAdjust.h"
#include "drives/LMSQel/LmsTrace.h"

namespace LMSQel {

TCSI::CTraceObservable g_trace("LMS");

CLengthMeasurementSystemMGR::CLengthMeasurementSystemMGR() : CBasicSubSystemMGR({"LMS", 5}, g_trace) {}

CLengthMeasurementSystemMGR::~CLengthMeasurementSystemMGR() = default;

void CLengthMeasurementSystemMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_statechart = std::make_unique<CLengthMeasurementSystem>(getThread());
    m_configuration = std::make_unique<CLMSQelConfiguration>();
    m_sensitivity = std::make_unique<CSensitivityAdjust>();
    // The statechart keeps plain pointers to the other two, so they must stay alive until it is
    // gone; doTerminate keeps to that.
    m_statechart->setRelations(this, m_configuration.get(), m_sensitivity.get());
}

bool CLengthMeasurementSystemMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    if (m_configuration == nullptr) {
        return false;
    }
    const bool loaded = m_configuration->load();
    // takeConfiguration stands first so that it runs, and traces a missing value, even when
    // loading has failed.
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
    // Must come before the statechart, whose clamp uses the maximum read here; with the initial 0
    // it would force both sensitivities to 0. A failure here does not keep the statechart from
    // being initialised, and both report to the same token.
    m_sensitivity->initialize(token);
    m_statechart->doInitialize(token);
}

void CLengthMeasurementSystemMGR::onEnterRunMode(std::int32_t, std::int32_t subMode, Token token)
{
    if (subMode != kCalibrationButtonholeSubMode || m_configuration == nullptr) {
        return;
    }
    // Entered again without a mode change: the running calibration ends before the next starts.
    endCalibration(token);
    m_calibration = new CButtonHoleCalibration(getThread());
    m_calibration->setRelations(m_configuration.get(), m_sensitivity.get());
    m_calibration->initialize(token);
}

void CLengthMeasurementSystemMGR::doPrepareModeChange(Token token)
{
    endCalibration(token);
}

void CLengthMeasurementSystemMGR::endCalibration(const Token& token)
{
    if (m_calibration != nullptr) {
        // It ends itself; the framework deletes it.
        m_calibration->terminate(token);
        // Forgotten at once, because the object may be deleted at any time after terminate.
        m_calibration = nullptr;
    }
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

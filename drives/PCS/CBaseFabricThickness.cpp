/*
 * Estimates the fabric's elasticity from how far the measured distance rises between feed dog down
 * and feed dog up, and hands the same readings to a thickness rule. Each calculate call asks the
 * feed dog window whether the reading counts; if so, it goes to the measurement first and then to
 * the rule. The measurement pairs down and up heights into a bounded list of lifts, from which the
 * elasticity is recomputed. The output is filled on every call, whether or not the reading
 * counted.
 */
#include "drives/PCS/CBaseFabricThickness.h"

#include "drives/PCS/PcsTrace.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace PCS {

void CBaseFabricThickness::CBaseConfig::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "DefaultElasticity", m_defaultElasticity);
    SERI::addSimple(context, "ElastAverageCount", m_elastAverageCount);
    SERI::addSimple(context, "ElastAverageCountMinimal", m_elastAverageCountMinimal);
    SERI::addSimple(context, "FeeddogAngleDownBegin", m_feeddogAngleDownBegin);
    SERI::addSimple(context, "FeeddogAngleDownEnd", m_feeddogAngleDownEnd);
    SERI::addSimple(context, "FeeddogAngleUpBegin", m_feeddogAngleUpBegin);
    SERI::addSimple(context, "FeeddogAngleUpEnd", m_feeddogAngleUpEnd);
    SERI::addSimple(context, "FeedogTimeDownUnsteady", m_feedogTimeDownUnsteady);
    SERI::addSimple(context, "FeedoTimegUpUnsteady", m_feedoTimegUpUnsteady);
}

void CBaseFabricThickness::CBaseConfig::applyTo(CFeedDogWindow& window) const
{
    window.setAngles(m_feeddogAngleDownBegin, m_feeddogAngleDownEnd, m_feeddogAngleUpBegin, m_feeddogAngleUpEnd,
                     m_feedogTimeDownUnsteady, m_feedoTimegUpUnsteady);
}

void CBaseFabricThickness::CFabElastCurrentMsrm::reset()
{
    m_downValid = false;
    m_upValid = false;
    m_samples.clear();
    const float resolution = m_config.getShared().getResolutionPosEncoder();
    // A lift may miss the range from 0 to the hub by less than one encoder step. With a hub of 2.0
    // and a resolution of 0.1, lifts between -0.1 and 2.1 are accepted, both ends excluded.
    m_upperLimit = m_config.getShared().getFeedDogHub() + resolution;
    m_lowerLimit = -resolution;
}

void CBaseFabricThickness::CFabElastCurrentMsrm::addHeight(float distance, bool up)
{
    // The first up height is held until its pair is complete, while a later down height replaces
    // an earlier one. Down 1.0, down 1.1, up 1.9 gives a lift of 0.8. A completed pair is cleared
    // even if its lift is rejected.
    if (up && !m_upValid) {
        m_upHeight = distance;
        m_upValid = true;
    } else if (!up) {
        m_downHeight = distance;
        m_downValid = true;
    }
    if (m_downValid && m_upValid) {
        const float lift = m_upHeight - m_downHeight;
        if (m_lowerLimit < lift && lift < m_upperLimit) {
            m_samples.push_back({m_downHeight, m_upHeight, lift});
            // The oldest samples go first. The clamp keeps a negative count from becoming a huge
            // unsigned one; with 0 nothing is kept and the default elasticity stays.
            while (m_samples.size() > static_cast<std::size_t>(std::max(m_config.getElastAverageCount(), 0))) {
                m_samples.pop_front();
            }
        }
        m_downValid = false;
        m_upValid = false;
    }
    updateElasticity();
}

void CBaseFabricThickness::CFabElastCurrentMsrm::updateElasticity()
{
    const std::size_t count = m_samples.size();
    // At least two samples are required, since the deviation divides by count - 1. Until then the
    // relative deviation of 1 makes the deviation band as wide as the hub.
    if (count < static_cast<std::size_t>(std::max(m_config.getElastAverageCountMinimal(), 2))) {
        m_elasticity = m_config.getDefaultElasticity();
        m_relativeDeviation = 1.0F;
        return;
    }
    float sum = 0;
    for (const CSample& sample : m_samples) {
        sum += sample.lift;
    }
    m_mean = sum / static_cast<float>(count);
    float squares = 0;
    for (const CSample& sample : m_samples) {
        squares += (sample.lift - m_mean) * (sample.lift - m_mean);
    }
    // Sample standard deviation. Lifts 0.8, 1.0 and 1.2 with a hub of 2.0 give mean 1.0, deviation
    // 0.2, elasticity 0.5 and relative deviation 0.1.
    m_deviation = std::sqrt(squares / static_cast<float>(count - 1));
    const float hub = m_config.getShared().getFeedDogHub();
    m_elasticity = 1.0F - m_mean / hub;
    m_relativeDeviation = m_deviation / hub;
}

float CBaseFabricThickness::CFabElastCurrentMsrm::getExpectedLift() const
{
    // Undoes the elasticity formula. The clamp matters because accepted lifts can lie slightly
    // below 0 or above the hub.
    return m_config.getShared().getFeedDogHub() * std::clamp(1.0F - m_elasticity, 0.0F, 1.0F);
}

float CBaseFabricThickness::CFabElastCurrentMsrm::getDeviationBand() const
{
    return std::fabs(m_relativeDeviation) * m_config.getShared().getFeedDogHub();
}

void CBaseFabricThickness::CFabElastCurrentMsrm::traceState() const
{
    if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   "    - CFabElastCurrentMsrm:: Elasticity Abs" + std::to_string(m_elasticity) +
                       "/ Standardabweichung: " + std::to_string(m_relativeDeviation));
}

CBaseFabricThickness::CBaseFabricThickness(CBaseStrategy& rule, CBasePCSConfig& ruleConfig)
    : m_baseConfig(getSharedConfig()), m_measurement(m_baseConfig), m_strategy(rule), m_strategyConfig(ruleConfig)
{
    m_baseConfig.applyTo(m_feedDogWindow);
}

void CBaseFabricThickness::serialize(SERI::ISerContext& context)
{
    CBasePCSStrategy::serialize(context);
    declareConfig(context, "BaseConfig", m_baseConfig);
    // Must follow the declaration of BaseConfig, so that the window gets the values just read
    // instead of the constructor's.
    m_baseConfig.applyTo(m_feedDogWindow);
    declareConfig(context, "Strategy", m_strategyConfig);
}

bool CBaseFabricThickness::hasUsableValues()
{
    if (m_baseConfig.getElastAverageCountMinimal() < 2) {
        traceConfigurationError("ElastAverageCountMinimal " +
                                std::to_string(m_baseConfig.getElastAverageCountMinimal()) + " is below 2");
        return false;
    }
    return true;
}

void CBaseFabricThickness::initialise()
{
    CBasePCSStrategy::initialise();
    // The lift limits come from the shared configuration, so a changed hub or resolution takes
    // effect only through this reset.
    m_measurement.reset();
}

bool CBaseFabricThickness::calculate(const CInput& input, COutput& output)
{
    m_strategy.setUpdated(false);
    if (m_feedDogWindow.classify(input.getSpeed(), input.getAngle(), input.isForceDown())) {
        m_strategy.setUpdated(true);
        // Added before the rule is called, so onFeedDogUp sees an elasticity that already includes
        // this height.
        m_measurement.addHeight(input.getDistance(), m_feedDogWindow.isUpWindow());
        if (m_feedDogWindow.isUpWindow()) {
            m_strategy.onFeedDogUp(input.getSpeed(), input.getDistance(), m_measurement);
        } else {
            m_strategy.onFeedDogDown(input.getSpeed(), input.getDistance(), input.isForceDown());
        }
    }
    output.fill(input, m_strategy.getSteady(), m_strategy.getCalculated(), m_strategy.isUpdated());
    if (isTraceDue() && g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.lineIn(
            TCSI::kTraceInfo, TCSI::kCategoryProcessing,
            "CBaseFabricThickness(" + getStrategyName() + ")::" + " Distance:" + std::to_string(input.getDistance()) +
                " mm" + " / Speed; Angle:" + std::to_string(input.getSpeed()) + "; " +
                std::to_string(input.getAngle()) + " / calculated: " + std::to_string(output.getCalculated()) + " mm" +
                " / steady: " + std::to_string(output.getSteady()) + " mm");
        m_measurement.traceState();
    }
    return true;
}

} // namespace PCS

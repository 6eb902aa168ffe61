/*
 * Holds the rules in which the variants differ: how a foot height becomes a thickness, where a
 * pressure starts and ends, and how a deviation becomes a correction. Each strategy's constructor
 * hands its rule and its configuration to the family's base class. The rules keep state between
 * calls, such as the last down height or the integral, so the order of calls matters.
 * registerPressureStrategies makes one object of each strategy and gives it to the registry.
 */
#include "drives/PCS/PressureStrategies.h"

#include "drives/PCS/CPCSStrategyRegistry.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>

namespace PCS {

namespace {

// Corrections within the dead zone (strictly) become 0.
float outsideDeadZone(float u, float deadZone)
{
    // The bounds themselves pass: with a dead zone of 0.03, a correction of 0.03 stays and 0.029
    // becomes 0.
    return -deadZone < u && u < deadZone ? 0.0F : u;
}

} // namespace

// --- fabric thickness ---------------------------------------------------------------------------

CPCSFabricThicknessStratFloating::CPCSFabricThicknessStratFloating() : CBaseFabricThickness(m_impl, m_config) {}

void CPCSFabricThicknessStratFloating::CStrategyImpl::onFeedDogDown(std::int32_t speed, float distance, bool forceDown)
{
    // At higher speeds Calculated keeps the mean built by the up readings; a slow or forced down
    // reading starts it afresh.
    if (speed <= 10 || forceDown) {
        m_calculated = distance;
    }
    m_steady = distance;
}

void CPCSFabricThicknessStratFloating::CStrategyImpl::onFeedDogUp(std::int32_t, float distance,
                                                                  const CFabElastCurrentMsrm&)
{
    // Each up reading halves the gap to the height: from 1.0, two readings of 2.0 give 1.5 and
    // then 1.75.
    m_calculated = (distance + m_calculated) / 2.0F;
}

CPCSFabricThicknessStratRegulation::CPCSFabricThicknessStratRegulation() : CBaseFabricThickness(m_impl, m_config) {}

void CPCSFabricThicknessStratRegulation::CStrategyImpl::onFeedDogDown(std::int32_t, float distance, bool)
{
    m_steady = distance;
    m_calculated = m_steady;
}

void CPCSFabricThicknessStratRegulation::CStrategyImpl::onFeedDogUp(std::int32_t, float distance,
                                                                    const CFabElastCurrentMsrm& measurement)
{
    // Rests on m_steady from the last down reading. With Steady 1.0, height 2.0, expected lift 0.5
    // and band 0.2, d is 0.5, shrinks to 0.3, and Calculated becomes 1.3.
    float d = distance - measurement.getExpectedLift() - m_steady;
    const float band = measurement.getDeviationBand();
    // Taking the band off, instead of only testing against it, lets the result grow from 0 at the
    // band's edge without a jump.
    if (d > band) {
        d -= band;
    } else if (d < -band) {
        d += band;
    } else {
        d = 0;
    }
    m_calculated = m_steady + d;
}

CPCSFabricThicknessStratConstant::CPCSFabricThicknessStratConstant() : CBaseFabricThickness(m_impl, m_config) {}

void CPCSFabricThicknessStratConstant::CStrategyImpl::onFeedDogDown(std::int32_t, float distance, bool)
{
    m_calculated = 0;
    m_steady = distance;
}

void CPCSFabricThicknessStratConstant::CStrategyImpl::onFeedDogUp(std::int32_t, float, const CFabElastCurrentMsrm&)
{
    m_calculated = 0;
}

// --- pressure setting ---------------------------------------------------------------------------

CPCSPressureSettingStratRegulation::CPCSPressureSettingStratRegulation()
    : CBasePressureSetting(m_impl, m_config), m_impl(getBaseConfig())
{
}

void CPCSPressureSettingStratRegulation::CStrategyConfig::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "SpeedCorrFactor", m_speedCorrFactor);
    SERI::addSimple(context, "SpeedCorrMinSpeedr", m_speedCorrMinSpeedr);
}

void CPCSPressureSettingStratRegulation::CStrategyImpl::limit()
{
    // Newtons times 1000, the scale of m_pressure; the cast cuts off the fraction.
    const auto springMin = static_cast<std::int32_t>(m_config.getShared().getSpringMinPressure() * 1000.0F);
    // The maximum is applied last and so wins over the spring's minimum: 3000 with a maximum of
    // 2500 gives 2500. std::clamp would be undefined for bounds in that order.
    m_pressure = std::min(std::max(m_pressure, springMin), m_config.getPressureMax());
}

// The base is built before m_config and m_impl, so its constructor may bind to them but not use
// them. m_config has to stay declared before m_impl, which keeps a reference to it.
CPCSPressureSettingStratFloating::CPCSPressureSettingStratFloating()
    : CBasePressureSetting(m_impl, m_config), m_impl(getBaseConfig(), m_config)
{
}

void CPCSPressureSettingStratFloating::CStrategyConfig::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "AdditionalPressureOffset", m_additionalPressureOffset);
}

void CPCSPressureSettingStratFloating::CStrategyImpl::start()
{
    const CSharedGeneralConfig& shared = m_config.getShared();
    // Newtons per mm times steps times mm per step. With the default values, 3.0 + 0.635 × 2 ×
    // 0.16 is 3.2032 N, stored as 3203.
    m_pressure = static_cast<std::int32_t>(
        (shared.getSpringMinPressure() +
         shared.getSpringRate() * m_own.getAdditionalPressureOffset() * shared.getResolutionPosEncoder()) *
        1000.0F);
}

CPCSPressureSettingStratConstant::CPCSPressureSettingStratConstant()
    : CBasePressureSetting(m_impl, m_config), m_impl(getBaseConfig())
{
}

void CPCSPressureSettingStratConstant::CStrategyImpl::limit()
{
    // There is no lower bound here: a nominal pressure below the spring's minimum stays as it is.
    m_pressure = std::min(m_pressure, m_config.getPressureMax());
}

// --- pressure controller ------------------------------------------------------------------------

void CPidStrategyConfig::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "DefDeadZone_P", m_values.deadZone);
    SERI::addSimple(context, "DefAntiWindUpLevel_I", m_values.antiWindUpLevel);
    SERI::addSimple(context, "Controller_PValue", m_values.p);
    SERI::addSimple(context, "Controller_DValue", m_values.d);
    SERI::addSimple(context, "Controller_IValue", m_values.i);
}

// Sums the three terms, limits the sum and then applies the dead zone. The integral and the last
// deviation carry over to the next call, so calls must follow in time order, with reset between
// separate runs.
float CPidRule::calculateCorrection(float e, std::int32_t elapsedUs)
{
    const CPidStrategyConfig::Values& values = m_config.getValues();
    const float dt = static_cast<float>(elapsedUs) * 0.000001F;
    const bool belowWindUp = -values.antiWindUpLevel < e && e < values.antiWindUpLevel;
    const bool outsideInner = m_innerThreshold <= 0.0F || e > m_innerThreshold || e < -m_innerThreshold;
    // Outside these bounds the integral drops to 0 rather than being held, so it builds up anew
    // once e is back in range.
    m_integral = belowWindUp && outsideInner ? dt * values.i * e + m_integral : 0.0F;
    // No derivative on the first call after a reset, nor for an elapsed time of 0, where dt would
    // divide by zero. With d 0.033 and 10 ms, a fall of e from 0.5 to 0.4 adds -0.33.
    const float derivative =
        m_lastDeviation < kNoDeviation && elapsedUs > 0 ? (e - m_lastDeviation) * (values.d / dt) : 0.0F;
    m_lastDeviation = e;
    const float limit = m_base.getDefActuatorLimit();
    // The limit must not be negative, as std::clamp requires. It comes before the dead zone, so a
    // limit smaller than the dead zone would turn every correction into 0.
    const float u = std::clamp(e * values.p + m_integral + derivative, -limit, limit);
    return outsideDeadZone(u, values.deadZone);
}

void CPidRule::reset()
{
    m_integral = 0;
    // This value marks that there is no earlier deviation, so a stale one cannot kick the
    // derivative.
    m_lastDeviation = kNoDeviation;
}

// The defaults go by position in Values: dead zone, anti-windup level, P, D, I, with D before I.
// The inner threshold of 0 lets the integral run for small deviations too.
CPCSPressureControllerStratFloating::CPCSPressureControllerStratFloating()
    : CBasePressureController(m_impl, m_config),
      m_config("PCS_CPCSPressureControllerStratFloating_CStrategyConfig", {0.099F, 0.99F, 0.77F, 0.022F, 0.011F}),
      m_impl(getBaseConfig(), m_config, 0.0F)
{
}

CPCSPressureControllerStratRegulation::CPCSPressureControllerStratRegulation()
    : CBasePressureController(m_impl, m_config),
      m_config("PCS_CPCSPressureControllerStratRegulation_CStrategyConfig", {0.03F, 0.99F, 0.66F, 0.033F, 0.044F}),
      m_impl(getBaseConfig(), m_config, kInnerThreshold)
{
}

CPCSPressureControllerStratConstant::CPCSPressureControllerStratConstant()
    : CBasePressureController(m_impl, m_config), m_impl(m_config)
{
}

void CPCSPressureControllerStratConstant::CStrategyConfig::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "DefDeadZone_P", m_deadZone);
    SERI::addSimple(context, "Controller_PValue", m_p);
}

float CPCSPressureControllerStratConstant::CStrategyImpl::calculateCorrection(float e, std::int32_t)
{
    // The dead zone applies to the product, not to e: with the defaults, a deviation of 0.9 gives
    // 0.09 and so 0, while 2.0 gives 0.2.
    return outsideDeadZone(e * m_config.getP(), m_config.getDeadZone());
}

// --- registration -------------------------------------------------------------------------------

void registerPressureStrategies()
{
    // The names must match exactly across the families, or a further, incomplete set appears. The
    // order here does not affect later walks, since the registry's map sorts by name. Each new
    // object passes straight into a counted handle, which the set keeps.
    CPCSStrategyRegistry& registry = CPCSStrategyRegistry::getInstance();
    registry.registerPressureController("Constant", new CPCSPressureControllerStratConstant());
    registry.registerPressureController("Regulation", new CPCSPressureControllerStratRegulation());
    registry.registerPressureController("Floating", new CPCSPressureControllerStratFloating());
    registry.registerPressureSetting("Constant", new CPCSPressureSettingStratConstant());
    registry.registerPressureSetting("Floating", new CPCSPressureSettingStratFloating());
    registry.registerPressureSetting("Regulation", new CPCSPressureSettingStratRegulation());
    registry.registerFabricThickness("Constant", new CPCSFabricThicknessStratConstant());
    registry.registerFabricThickness("Regulation", new CPCSFabricThicknessStratRegulation());
    registry.registerFabricThickness("Floating", new CPCSFabricThicknessStratFloating());
}

} // namespace PCS

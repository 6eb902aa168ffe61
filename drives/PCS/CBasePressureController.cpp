/*
 * Closes the control loop between the spring force on the fabric and the stepper set-point. Each
 * calculate either regulates or passes the position through unchanged, depending on the hold flag,
 * the drive state and the last window message. Regulating models the spring force, forms the
 * required force with a lower bound, and gives the difference, converted to a distance, to the
 * variant's rule. The intermediate values stay in members, from which the paced trace publishes
 * them.
 */
#include "drives/PCS/CBasePressureController.h"

#include "drives/PCS/PcsTrace.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "messaging/TCSI/CObservableFloat.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/ISerContext.h"

#include <string>

namespace PCS {

namespace {

void setOrMake(std::unique_ptr<TCSI::CObservableFloat>& observable, const std::string& name, float value)
{
    // Made on first use because the name contains getStrategyName, a virtual call that would not
    // yet reach the variant from this class's constructor.
    if (observable == nullptr) {
        observable = std::make_unique<TCSI::CObservableFloat>(name, g_trace, value);
    }
    observable->setValue(value);
}

} // namespace

void CBasePressureController::CBaseConfig::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "DefActuatorLimit", m_defActuatorLimit);
    SERI::addSimple(context, "ControlFactor", m_controlFactor);
    SERI::addSimple(context, "MinPressureOffset", m_minPressureOffset);
    SERI::addSimple(context, "MinPressureFactor", m_minPressureFactor);
}

CBasePressureController::CWindowObserver::CWindowObserver()
{
    registerWindow(kWindowName, 0);
}

CBasePressureController::CWindowObserver::~CWindowObserver()
{
    unregisterWindow(kWindowName);
}

void CBasePressureController::CWindowObserver::onMsgUMSPositionWindowReached(
    UMSI::CMsgUMSPositionWindowReached* message)
{
    m_inWindow = message->isInWindow();
}

// The shared configuration belongs to a base class and so exists before m_baseConfig refers to it.
// The rule is only bound here: as a member of the variant it is not constructed yet and must not
// be called.
CBasePressureController::CBasePressureController(CBaseStrategy& rule, CBasePCSConfig& ruleConfig)
    : m_baseConfig(getSharedConfig()), m_strategy(rule), m_strategyConfig(ruleConfig)
{
}

// Defined here because the header only forward-declares CObservableFloat, and unique_ptr needs the
// complete type to delete it.
CBasePressureController::~CBasePressureController() = default;

void CBasePressureController::serialize(SERI::ISerContext& context)
{
    CBasePCSStrategy::serialize(context);
    declareConfig(context, "BaseConfig", m_baseConfig);
    declareConfig(context, "Strategy", m_strategyConfig);
}

void CBasePressureController::create(const SYMI::CConfirmationTokenPtr& token)
{
    CBasePCSStrategy::create(token);
    m_strategy.reset();
    m_windowObserver = std::make_unique<CWindowObserver>();
}

void CBasePressureController::initialise()
{
    CBasePCSStrategy::initialise();
    m_strategy.reset();
}

bool CBasePressureController::mayRegulate(const CInput& input) const
{
    // A hold outranks both permissions below, even with the drive at rest.
    if (input.isHold()) {
        return false;
    }
    return UMSI::CMsgUMSDriveState::getLastState() == UMSI::eUMSDrive_AtRest ||
           (m_windowObserver != nullptr && m_windowObserver->isInWindow());
}

float CBasePressureController::regulate(const CInput& input)
{
    // Stamps advance only on regulated steps, so the first step after a pause gives the rule the
    // whole pause as elapsed time.
    updateElapsedTime(input.getTimeStamp());
    const CSharedGeneralConfig& shared = getSharedConfig();
    const float springMin = shared.getSpringMinPressure();
    const float springRate = shared.getSpringRate();
    // With a minimum of 10 N, a rate of 2 N/mm, a thickness of 3 mm and a position of 1 mm, the
    // spring presses with 10 + 2 * 2 = 14 N.
    m_pressureOnFabric = springMin + springRate * (input.getCalculated() - input.getPosition());
    // The required pressure arrives in mN and is converted to N. A control factor of 1 removes the
    // thickness term; 0.5 at 2 N/mm and 3 mm steady thickness adds 3 N.
    m_pressureRequired = static_cast<float>(input.getRequiredPressure()) / 1000.0F +
                         springRate * input.getSteady() * (1.0F - m_baseConfig.getControlFactor());
    // The floor grows with the fabric: with the default factor 0.6 and offset 5, a steady 2 mm
    // gives 6.2 N.
    const float minimum = input.getSteady() * m_baseConfig.getMinPressureFactor() + m_baseConfig.getMinPressureOffset();
    if (m_pressureRequired < minimum) {
        m_pressureRequired = minimum;
    }
    m_deviationPressure = m_pressureRequired - m_pressureOnFabric;
    // Dividing by the rate turns force into spring travel: 6 N missing at 2 N/mm is 3 mm.
    m_deviationDistance = m_deviationPressure / springRate;
    return m_strategy.calculateCorrection(m_deviationDistance, getElapsedUs());
}

bool CBasePressureController::calculate(const CInput& input, COutput& output)
{
    requireInitialised();
    const float correction = mayRegulate(input) ? regulate(input) : 0.0F;
    // Subtracted because a lower position compresses the spring more. In the example of 14 N
    // against 20 N, a full correction of 3 mm moves 1 mm to -2 mm, and the model then yields 20 N.
    // Without regulation the correction is 0, while the pressure members keep their last regulated
    // values.
    output.setPosition(input.getPosition() - correction);
    m_distanceCorrection = correction;
    traceState();
    return true;
}

void CBasePressureController::traceState()
{
    if (!isTraceDue()) {
        return;
    }
    const std::string name = getStrategyName();
    setOrMake(m_pressureOnFabricObservable, name + "_PressureOnFabric[N]: ", m_pressureOnFabric);
    setOrMake(m_pressureRequiredObservable, name + "_PressureRequired[N]: ", m_pressureRequired);
    setOrMake(m_deviationDistanceObservable, name + "_DeviationDistance[mm]: ", m_deviationDistance);
    setOrMake(m_distanceCorrectionObservable, name + "_DistanceCorrection[mm]: ", m_distanceCorrection);
    setOrMake(m_deviationPressureObservable, name + "_DeviationPressure[N]: ", m_deviationPressure);
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                       "    CBasePressureController:: on Fabric " + std::to_string(m_pressureOnFabric) + " N" +
                           " / required " + std::to_string(m_pressureRequired) + " N" + " / deviation dist " +
                           std::to_string(m_deviationDistance) + " mm" + " / dist correction " +
                           std::to_string(m_distanceCorrection) + " mm" + " / elapsed " +
                           std::to_string(static_cast<float>(getElapsedUs()) / 1000.0F) + " ms");
    }
}

} // namespace PCS

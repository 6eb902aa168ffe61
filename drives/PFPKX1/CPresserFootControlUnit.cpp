/*
 * Computes the presser foot's new height, either as a fixed configured value or by running the
 * selected strategy set. Parameter changes steer it: the control type and the upper bound choose
 * the set or the fixed height, and the pressure percentage feeds the settings that compute reads.
 * In compute, the fabric thickness goes into the pressure setting, and both go into the
 * controller, which yields the position. readConfiguration must have found the sets before compute
 * can use one, and doInitialize registers for the parameters.
 */
#include "drives/PFPKX1/CPresserFootControlUnit.h"

#include "drives/PFPKX1/PfpParameters.h"
#include "drives/PFPKX1/PfpTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>

namespace PFPKX1 {

namespace {

// Goes out as the parameter's regular value; the requested percentage travels beside it as the
// temporary value.
constexpr std::int32_t kDefaultPressurePercent = 50;

// Looks up the last announced parameter, so a decision can use one that arrived earlier. The
// result is empty when there is no number to read.
std::optional<std::int32_t> lastLong(std::uint16_t id)
{
    return parameterLong(PARI::CMsgPARParameterChanged::getParameter(id));
}

} // namespace

CPresserFootControlUnit::CPresserFootControlUnit() = default;

CPresserFootControlUnit::~CPresserFootControlUnit() = default;

void CPresserFootControlUnit::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Enable", m_enable);
    SERI::CComplexAttribute settings("PressureSettings", &m_pressureSettings);
    context.addComplex(settings);
    SERI::addSimple(context, "UpperFeedPressureOffset", m_upperFeedPressureOffset);
    SERI::addSimple(context, "NewEbyFootPositionMm", m_newEbyFootPositionMm);
}

bool CPresserFootControlUnit::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    bool ok = persistence != nullptr && persistence->loadObject(*this, kClassName);
    if (!ok) {
        g_trace.line(TCSI::kTraceError, std::string(kClassName) + " cannot be loaded");
    }
    // The registry call stands left of the && so that it runs even after this unit's own load has
    // failed. Swapping the operands would leave the strategies unread in that case.
    ok = PCS::CPCSStrategyRegistry::getInstance().readConfigurationAll() && ok;
    findSets();
    return ok;
}

void CPresserFootControlUnit::findSets()
{
    const PCS::CPCSStrategyRegistry& registry = PCS::CPCSStrategyRegistry::getInstance();
    m_constantSet = registry.findSet("Constant");
    m_regulationSet = registry.findSet("Regulation");
    m_floatingSet = registry.findSet("Floating");
    // Selection and default start out as the same set. The default is kept apart because control
    // type and bound overwrite the selection, and onUpperBound may need to return to it.
    m_selectedSet = registry.findSet(m_setName);
    m_defaultSet = registry.findSet(m_setName);
}

void CPresserFootControlUnit::doInitialize(SYMI::CConfirmationTokenPtr token)
{
    // The strategies are created before any parameter receiver is registered and initialised after
    // all of them are.
    PCS::CPCSStrategyRegistry::getInstance().createAll(token);
    PARI::CMsgPARChangeParameter::registerReceiver(
        kPressureParameter, true, static_cast<PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver*>(this));
    for (const std::uint16_t id : {kPressureParameter, kUpperBoundParameter, kControlTypeParameter}) {
        PARI::CMsgPARParameterChanged::registerReceiver(
            id, true, static_cast<PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver*>(this));
    }
    PCS::CPCSStrategyRegistry::getInstance().initialiseAll();
}

void CPresserFootControlUnit::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message)
{
    const PARI::ParameterConstPtr requested = message->getParameter();
    if (requested.isNull() || requested->getId() != kPressureParameter) {
        return;
    }
    const std::optional<std::int32_t> value = parameterLong(requested);
    if (!value) {
        return;
    }
    // A request is answered by announcing the parameter as changed. This unit is registered for
    // that announcement too, so the pressure takes effect through onMsgPARParameterChanged and is
    // clamped in setPressure, not here.
    PARI::ParameterPtr parameter(new PARI::CParameter(kPressureParameter,
                                                      PARI::VariantPtr(new PARI::CVariant(kDefaultPressurePercent)),
                                                      PARI::VariantPtr(new PARI::CVariant(kPressureMinPercent)),
                                                      PARI::VariantPtr(new PARI::CVariant(kPressureMaxPercent))));
    parameter->setTempValue(*value);
    send(PARI::ParameterConstPtr(parameter));
}

void CPresserFootControlUnit::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    const std::optional<std::int32_t> value = parameterLong(parameter);
    if (!value) {
        return;
    }
    const std::int32_t number = *value;
    switch (parameter->getId()) {
    // The pressure is taken over even when the unit is not enabled; the control type and the bound
    // are ignored then.
    case kPressureParameter:
        setPressure(number);
        break;
    case kControlTypeParameter:
        if (m_enable) {
            onControlType(number);
        }
        break;
    case kUpperBoundParameter:
        if (m_enable) {
            onUpperBound(number);
        }
        break;
    default:
        break;
    }
}

// Types 0 and 2 select the constant set, 1 the regulation set, and 3 the fixed height with the
// selection left alone; other numbers change nothing. It does not clear m_fixedHeight, so callers
// do that first, or a change from 3 to 1 would stay at the fixed height.
void CPresserFootControlUnit::applyControlType(std::int32_t type)
{
    if (type == 0 || type == 2) {
        m_selectedSet = m_constantSet;
    } else if (type == 1) {
        m_selectedSet = m_regulationSet;
    } else if (type == 3) {
        m_fixedHeight = true;
    }
}

void CPresserFootControlUnit::onControlType(std::int32_t type)
{
    // A type skipped here is not lost: onUpperBound looks it up again once the bound returns to 0.
    const std::optional<std::int32_t> bound = lastLong(kUpperBoundParameter);
    if (bound && *bound != 0) {
        return; // the calibration bound overrides the control type
    }
    m_fixedHeight = false;
    applyControlType(type);
}

void CPresserFootControlUnit::onUpperBound(std::int32_t bound)
{
    // Each bound starts without the fixed height. After bound 2, a bound of 0 with control type 1
    // leads back to the regulation set; with no type known it leads to the default set. An
    // unlisted bound such as 5 keeps the selected set.
    m_fixedHeight = false;
    if (bound == 0) {
        const std::optional<std::int32_t> type = lastLong(kControlTypeParameter);
        if (!type) {
            m_selectedSet = m_defaultSet;
        } else {
            applyControlType(*type);
        }
    }
    if (bound == -1) {
        m_selectedSet = m_constantSet;
    } else if (bound == 1) {
        m_selectedSet = m_regulationSet;
    } else if (bound == 2) {
        m_fixedHeight = true;
    }
}

void CPresserFootControlUnit::setPressure(std::int32_t percent)
{
    // Summed in 64 bits so that a percentage near the 32-bit limit cannot overflow before the
    // clamp. With an offset of 10 and a non-zero upper-feed parameter, 45 becomes 55.
    std::int64_t held = percent;
    // Read at the moment the pressure changes, so the offset follows the upper-feed state of that
    // moment.
    const std::optional<double> upperFeed = lastParameterNumber(kUpperFeedParameter);
    if (upperFeed && *upperFeed != 0.0) {
        held += m_upperFeedPressureOffset;
    }
    // An announced value comes from outside too: the percentage is held to the parameter's range,
    // so that the nominal pressure stays between the settings' bounds.
    held = std::clamp<std::int64_t>(held, kPressureMinPercent, kPressureMaxPercent);
    m_pressureSettings.setPercent(static_cast<std::int32_t>(held));
}

void CPresserFootControlUnit::onMsgValue(MSGI::CMsgValue* message)
{
    if (message->getValueName() == "v_logPresserFootControl") {
        // Any non-zero value switches logging on, but compute writes lines only while the trace
        // also logs to a file.
        m_logging = message->getValue() != 0.0;
    }
}

bool CPresserFootControlUnit::compute(const PCSI::IPCSFabricThickness::CInput& record, float& newHeight)
{
    // The fixed height needs no strategy set, so it returns ahead of the assertion; such steps are
    // not logged.
    if (m_fixedHeight) {
        newHeight = static_cast<float>(m_newEbyFootPositionMm);
        return true;
    }
    newHeight = 0;
    TCSI_ASSERT(!m_selectedSet.isNull() && m_selectedSet->isComplete());
    // The output object is reused from step to step, so it is filled with this record and zeros
    // before the strategy calculates.
    m_thicknessOutput.fill(record, 0.0F, 0.0F, false);
    m_selectedSet->getFabricThickness()->calculate(record, m_thicknessOutput);
    // The order is binding: each input is built from outputs calculated just before it, and an
    // earlier build would carry the previous step's values.
    m_settingInput = PCSI::IPCSPressureSetting::CInput(m_pressureSettings.getCurrent(), m_thicknessOutput);
    m_selectedSet->getPressureSetting()->calculate(m_settingInput, m_settingOutput);
    m_controllerInput = PCSI::IPCSPressureController::CInput(m_settingOutput, m_thicknessOutput);
    m_selectedSet->getPressureController()->calculate(m_controllerInput, m_controllerOutput);
    newHeight = m_controllerOutput.getPosition();
    if (m_logging && g_trace.isLogToFileEnabled()) {
        logStep(record, newHeight);
    }
    return true;
}

void CPresserFootControlUnit::logStep(const PCSI::IPCSFabricThickness::CInput& record, float newHeight)
{
    // Speed is divided by 1000 and angle by 100, so 2500 is logged as 2.5 and 9000 as 90. A space,
    // not a tab, parts the last two numbers, so splitting at tabs gives five columns, the fifth
    // holding old and new position.
    g_trace.getLogFileWriter(kLogFile)
        ->writeFloat(record.getDistance())
        .writeChar('\t')
        .writeDouble(record.getSpeed() / 1000.0)
        .writeChar('\t')
        .writeDouble(record.getAngle() / 100.0)
        .writeChar('\t')
        .writeFloat(m_thicknessOutput.getSteady())
        .writeChar('\t')
        .writeFloat(record.getPosition())
        .writeChar(' ')
        .writeFloat(newHeight);
}

} // namespace PFPKX1

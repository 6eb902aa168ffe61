/*
 * Turns encoder messages into steps of whatever lies on top of a knob's binding stack. A message
 * that passes onMsgMIEEncoderValueChanged is posted as an event to the knob's own state machine,
 * whose two leaves hand it to onIdle or onValueChanged; these sum the ticks until the rest timeout
 * gives the sum to applyTicks. That scales it by the binding's step and calls execute, which the
 * value and parameter bindings override with rounding, limits and a carried remainder. The map's
 * actions look up a knob by encoder code when they run, then push or pop bindings on it.
 */
#include "ui/UICUtil/CUIManualIncrementEncoder.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/IUIReactiveStates.h"
#include "ui/UICUtil/UICUtilEvents.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UICUtil {

namespace {

// The step of a whole knob turn for a target of the range.
float mieStepFor(float minimum, float maximum, float degrees, float raster, std::int32_t sign)
{
    float step = 32.0f;
    if (degrees > 0.0f) {
        // Degrees win over the raster when both are given. A range of 0 to 100 with 180 degrees
        // gives 100 * 360 / 180 = 200 for a whole turn, so half a turn crosses the range.
        step = (maximum - minimum) * 360.0f / degrees;
    } else if (raster > 0.0f) {
        // A raster of 0.5 gives 16 a turn. With neither degrees nor raster the preset 32 stands,
        // whatever the range is.
        step = 32.0f * raster;
    }
    return static_cast<float>(sign) * step;
}

// The value rounded to a multiple of the raster (half away from zero); unchanged without raster.
float mieRoundToRaster(float value, float raster)
{
    // Zero means no raster, and leaving here also keeps the division below from dividing by zero.
    if (raster == 0.0f) {
        return value;
    }
    // Half a raster is added away from zero before truncating. With raster 5, 7.4 becomes 9.9 and
    // ends at 5, while 7.5 becomes 10 and ends at 10; -7.5 ends at -10.
    const float shifted = value >= 0.0f ? value + raster / 2.0f : value - raster / 2.0f;
    return raster * std::trunc(shifted / raster);
}

// The float truncated toward zero and held to the range of a long: a script's turn can be far
// beyond it.
std::int64_t mieTruncToLong(float value)
{
    // NaN fails both range comparisons below and would reach the integer cast, whose result is
    // then undefined.
    if (std::isnan(value)) {
        return 0;
    }
    const float truncated = std::trunc(value);
    // The largest 32-bit value has no exact float and converts to 2147483648, so the comparison
    // must include equality. The floats below it fit and can be cast.
    if (truncated >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (truncated <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int64_t>(truncated);
}

// A scalar variant (boolean, long or float) as a float.
bool mieScalar(const PARI::VariantConstPtr& variant, float& value)
{
    // On false the value is left untouched, so callers preset it with the default they want to
    // keep.
    if (variant.isNull() || !variant->isScalar()) {
        return false;
    }
    value = variant->getFloat();
    return true;
}

} // namespace

// The knob's started state holds working, and working its two debounce leaves: idle, and
// valueChanged while the knob has not rested yet. Each leaf's events go to the knob's handler first.
class CUIManualIncrementEncoder_started : public UICI::CUIReactiveOrState {
public:
    using UICI::CUIReactiveOrState::CUIReactiveOrState;
};

class CUIManualIncrementEncoder_working : public UICI::CUIReactiveOrState {
public:
    using UICI::CUIReactiveOrState::CUIReactiveOrState;
};

class CUIManualIncrementEncoder_idle : public UICI::CUIReactiveLeafState {
public:
    CUIManualIncrementEncoder_idle(CUIManualIncrementEncoder& owner, FwState* parent, FwComponentState* root)
        : CUIReactiveLeafState(owner, parent, root), m_knob(owner)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        const std::int32_t result = m_knob.onIdle(eventId);
        return result == FwReactive::kConsumed ? result : CUIReactiveLeafState::takeEvent(eventId);
    }
    void enterState() override
    {
        CUIReactiveLeafState::enterState();
        // Clearing on entry makes the next turn start from zero. The sum must therefore be used
        // before the change to idle, as onValueChanged does.
        m_knob.enterIdle();
    }

private:
    CUIManualIncrementEncoder& m_knob;
};

class CUIManualIncrementEncoder_valueChanged : public UICI::CUIReactiveLeafState {
public:
    CUIManualIncrementEncoder_valueChanged(CUIManualIncrementEncoder& owner, FwState* parent, FwComponentState* root)
        : CUIReactiveLeafState(owner, parent, root), m_knob(owner)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        const std::int32_t result = m_knob.onValueChanged(eventId);
        return result == FwReactive::kConsumed ? result : CUIReactiveLeafState::takeEvent(eventId);
    }
    void enterState() override
    {
        CUIReactiveLeafState::enterState();
        m_knob.enterValueChanged();
    }
    void exitState() override
    {
        // The timeout is cancelled here whichever transition leaves the leaf, so a turn that is
        // abandoned midway does not leave its timeout running.
        m_knob.exitValueChanged();
        CUIReactiveLeafState::exitState();
    }

private:
    CUIManualIncrementEncoder& m_knob;
};

// ---- bindings ----

CUIManualIncrementEncoder::CActionItem::CActionItem(UICI::IUIAction* action, float step)
    : m_step(step), m_action(action)
{
    // A null action is allowed: the binding then takes its place on the stack and execute does
    // nothing.
    if (m_action != nullptr) {
        m_action->addRef();
    }
}

CUIManualIncrementEncoder::CActionItem::~CActionItem()
{
    if (m_action != nullptr) {
        m_action->release();
    }
}

void CUIManualIncrementEncoder::CActionItem::execute(float value)
{
    if (m_action != nullptr) {
        m_action->execute(value);
    }
}

CUIManualIncrementEncoder::CActionIncrementValue::CActionIncrementValue(UIF::CUIFValueModel* model, float degrees,
                                                                        float raster)
    : CActionItem(nullptr, 1.0f), m_model(model), m_degrees(std::fabs(degrees)), m_raster(std::fabs(raster))
{
    TCSI_ASSERT_AT(m_model != nullptr, 931);
    // The constructor keeps the magnitudes and puts the direction into the sign alone. Two
    // negative arguments still give -1; they do not cancel out.
    if (degrees < 0.0f || raster < 0.0f) {
        m_sign = -1;
    }
    m_model->addRef();
    m_model->addObserver(this);
    // Replaces the placeholder step of 1 passed to the base with one computed from the model's
    // range. It needs the sign, so it comes after the check above.
    modelChanged();
}

CUIManualIncrementEncoder::CActionIncrementValue::~CActionIncrementValue()
{
    // Observing ends before the reference is given up, because the release may be the one that
    // deletes the model.
    m_model->removeObserver(this);
    m_model->release();
}

void CUIManualIncrementEncoder::CActionIncrementValue::modelChanged()
{
    m_step = mieStepFor(m_model->getMinimum(), m_model->getMaximum(), m_degrees, m_raster, m_sign);
}

void CUIManualIncrementEncoder::CActionIncrementValue::execute(float value)
{
    const float current = m_model->getValue();
    const float wanted = current + value + m_remainder;
    const float rounded = mieRoundToRaster(wanted, m_raster);
    // Kept before the early return, so turns too small to move the value add up. With raster 5 at
    // value 10, a turn of 1 leaves the value and keeps 1; a further 1.5 makes 12.5, which rounds
    // to 15 and leaves -2.5.
    m_remainder = wanted - rounded;
    if (rounded == current) {
        return;
    }
    // Beyond a limit the model gets the limit itself, and the overshoot is not carried over.
    // Turning back therefore takes effect without first unwinding it.
    if (rounded > m_model->getMaximum()) {
        m_model->setValue(m_model->getMaximum());
    } else if (rounded < m_model->getMinimum()) {
        m_model->setValue(m_model->getMinimum());
    } else {
        m_model->setValue(rounded);
        // What the model did not take stays for the next turn.
        m_remainder += rounded - m_model->getValue();
    }
}

CUIManualIncrementEncoder::CActionIncrementParam::CActionIncrementParam(UICI::CUIParamAdapter* adapter, float degrees,
                                                                        float raster)
    : CActionItem(nullptr, 1.0f), m_degrees(std::fabs(degrees)), m_raster(std::fabs(raster)), m_adapter(adapter)
{
    TCSI_ASSERT_AT(m_adapter != nullptr, 333);
    // As in the value binding, one negative argument is enough to reverse the direction, and the
    // stored magnitudes are positive.
    if (degrees < 0.0f || raster < 0.0f) {
        m_sign = -1;
    }
    m_adapter->addRef();
    m_adapter->addObserver(this);
    m_step = mieStepFor(m_adapter->getMinimum(), m_adapter->getMaximum(), m_degrees, m_raster, m_sign);
}

CUIManualIncrementEncoder::CActionIncrementParam::~CActionIncrementParam()
{
    m_adapter->removeObserver(this);
    m_adapter->release();
}

void CUIManualIncrementEncoder::CActionIncrementParam::modelChanged()
{
    m_step = mieStepFor(m_adapter->getMinimum(), m_adapter->getMaximum(), m_degrees, m_raster, m_sign);
    // From here currentValue reads the parameter again, so a change made elsewhere becomes the
    // base of the next turn instead of the value last written by this binding.
    m_writtenValue.setNull();
}

float CUIManualIncrementEncoder::CActionIncrementParam::currentValue() const
{
    // The written value comes first because the parameter may not show it yet. Without it, two
    // quick turns of 5 from 10 could both start at 10 and end at 15 rather than 20.
    if (!m_writtenValue.isNull()) {
        return m_writtenValue.getValue();
    }
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(m_adapter->getParamId());
    float value = 0.0f;
    // Without a parameter, or with a value that is not scalar, stepping starts from 0.
    if (!parameter.isNull() && mieScalar(parameter->getValue(PARI::CParameter::eTemporaryLayer, true), value)) {
        return value;
    }
    return 0.0f;
}

void CUIManualIncrementEncoder::CActionIncrementParam::execute(float value)
{
    const float current = currentValue();
    switch (PARI::CParamInfo::getType(static_cast<std::int16_t>(m_adapter->getParamId()))) {
    case PARI::CVariant::eBool:
        // Neither the step size nor the remainder matters here, just the direction. A turn whose
        // ticks cancel out to 0 also writes 0.
        write(value > 0.0f ? 1.0f : 0.0f);
        break;
    case PARI::CVariant::eLong: {
        const float wanted = current + value + m_remainder;
        // The fraction cut off here is not lost, as it goes into the remainder. Without raster, 10
        // plus 0.6 stays 10 and keeps 0.6; another 0.6 makes 11.2, which gives 11 and keeps 0.2.
        std::int64_t rounded = mieTruncToLong(wanted);
        if (m_raster != 0.0f) {
            const std::int64_t half = mieTruncToLong(m_raster / 2.0f);
            // Half the raster is itself cut to a whole number. With raster 5 it is 2, so 12
            // becomes 14 and falls to 10, while 13 becomes 15 and stays there. The 64-bit type
            // leaves room for this sum even when the value sits at the 32-bit limit.
            rounded = rounded >= 0 ? rounded + half : rounded - half;
            rounded = mieTruncToLong(static_cast<float>(rounded) / m_raster);
            rounded = mieTruncToLong(static_cast<float>(rounded) * m_raster);
        }
        // The remainder has to be set before the write, which resets it to 0 when the value hits a
        // limit; the other order would bring it back.
        m_remainder = wanted - static_cast<float>(rounded);
        if (rounded != mieTruncToLong(current)) {
            write(static_cast<float>(rounded));
        }
        break;
    }
    case PARI::CVariant::eFloat: {
        const float wanted = current + value + m_remainder;
        const float rounded = mieRoundToRaster(wanted, m_raster);
        // The same order as for a long: remainder first, then the write that may clear it. Without
        // raster the rounded value equals the wanted one and the remainder is 0.
        m_remainder = wanted - rounded;
        if (rounded != current) {
            write(rounded);
        }
        break;
    }
    default:
        TCSI_ASSERT_AT(false, 531);
        break;
    }
}

void CUIManualIncrementEncoder::CActionIncrementParam::write(float value)
{
    // The limits 0 and 1 hold when there is no parameter, and each also stays in place when the
    // parameter's own limit is not scalar.
    float minimum = 0.0f;
    float maximum = 1.0f;
    const PARI::ParameterConstPtr parameter = m_adapter->getParameter();
    const std::uint16_t id = m_adapter->getParamId();
    if (!parameter.isNull()) {
        // For these two ids the parameter's own limits are not consulted at all.
        if (id == kPatternOrientationAngle || id == kCombinationOrientationAngle) {
            minimum = -kOrientationAngleLimit;
            maximum = kOrientationAngleLimit;
        } else {
            mieScalar(parameter->getMinValue(), minimum);
            mieScalar(parameter->getMaxValue(), maximum);
        }
    }
    // At a limit the remainder is dropped too, so that turning back starts from the limit and not
    // from a leftover of the turn that ran into it.
    if (value > maximum) {
        value = maximum;
        m_remainder = 0.0f;
    } else if (value < minimum) {
        value = minimum;
        m_remainder = 0.0f;
    }
    // Remembered before the adapter is told. Should the change notice arrive within setValue,
    // modelChanged can still clear the value; the other order would set it again after that
    // notice.
    m_writtenValue = PARI::CNullableValue<float>(value);
    m_adapter->setValue(value);
}

// ---- the map and its actions ----

CUIManualIncrementEncoder::CMIEMapAction::CAction::CAction(std::uint16_t knobId, CMIEMapAction* map)
    : m_knobId(knobId), m_map(map)
{
    TCSI_ASSERT_AT(m_map != nullptr, 726);
    // This reference lets the action be run after the map's terminate step: the map still exists
    // then and knob() returns null.
    m_map->addRef();
}

CUIManualIncrementEncoder::CMIEMapAction::CAction::~CAction()
{
    m_map->release();
}

CUIManualIncrementEncoder* CUIManualIncrementEncoder::CMIEMapAction::CAction::knob() const
{
    // Looked up at each run and not stored, so the action can be made before its knob is
    // registered and never holds a pointer to a deleted one that has been removed from the map.
    return m_map->findEncoder(m_knobId);
}

CUIManualIncrementEncoder::CMIEMapAction::CActionPushAction::CActionPushAction(std::uint16_t knobId, CMIEMapAction* map,
                                                                               UICI::IUIAction* action, float step)
    : CAction(knobId, map), m_step(step), m_action(action)
{
    if (m_action != nullptr) {
        m_action->addRef();
    }
}

CUIManualIncrementEncoder::CMIEMapAction::CActionPushAction::~CActionPushAction()
{
    if (m_action != nullptr) {
        m_action->release();
    }
}

void CUIManualIncrementEncoder::CMIEMapAction::CActionPushAction::execute(float)
{
    // Each run adds one more binding, so two runs need two pops. The binding takes its own
    // reference to the action and does not depend on this object staying alive.
    if (CUIManualIncrementEncoder* encoder = knob()) {
        encoder->pushAction(m_action, m_step);
    }
}

void CUIManualIncrementEncoder::CMIEMapAction::CActionPushNULLAction::execute(float)
{
    if (CUIManualIncrementEncoder* encoder = knob()) {
        encoder->pushNullAction();
    }
}

void CUIManualIncrementEncoder::CMIEMapAction::CActionPopAction::execute(float)
{
    if (CUIManualIncrementEncoder* encoder = knob()) {
        encoder->popAction();
    }
}

CUIManualIncrementEncoder::CMIEMapAction::CActionPushParamAction::CActionPushParamAction(std::uint16_t knobId,
                                                                                         CMIEMapAction* map,
                                                                                         UICI::CUIParamAdapter* adapter,
                                                                                         float degrees, float raster)
    : CAction(knobId, map), m_degrees(degrees), m_raster(raster), m_adapter(adapter)
{
    TCSI_ASSERT_AT(m_adapter != nullptr, 847);
    m_adapter->addRef();
}

CUIManualIncrementEncoder::CMIEMapAction::CActionPushParamAction::~CActionPushParamAction()
{
    m_adapter->release();
}

void CUIManualIncrementEncoder::CMIEMapAction::CActionPushParamAction::execute(float)
{
    if (CUIManualIncrementEncoder* encoder = knob()) {
        // Degrees and raster go on with their signs, since the binding's constructor reads the
        // direction from them. A new binding starts with no remainder.
        encoder->pushParamAction(m_adapter, m_degrees, m_raster);
    }
}

CUIManualIncrementEncoder::CMIEMapAction::CActionPushValueAction::CActionPushValueAction(std::uint16_t knobId,
                                                                                         CMIEMapAction* map,
                                                                                         UIF::CUIFValueModel* model,
                                                                                         float degrees, float raster)
    : CAction(knobId, map), m_degrees(degrees), m_raster(raster), m_model(model)
{
    TCSI_ASSERT_AT(m_model != nullptr, 889);
    m_model->addRef();
}

CUIManualIncrementEncoder::CMIEMapAction::CActionPushValueAction::~CActionPushValueAction()
{
    m_model->release();
}

void CUIManualIncrementEncoder::CMIEMapAction::CActionPushValueAction::execute(float)
{
    if (CUIManualIncrementEncoder* encoder = knob()) {
        encoder->pushValueAction(m_model, m_degrees, m_raster);
    }
}

UICI::IUIAction* CUIManualIncrementEncoder::CMIEMapAction::createPopAction(std::uint16_t knobId)
{
    // The map keeps no pointer to the actions it makes; the link runs from the action to the map.
    return new CActionPopAction(knobId, this);
}

UICI::IUIAction* CUIManualIncrementEncoder::CMIEMapAction::createPushAction(std::uint16_t knobId,
                                                                            UICI::IUIAction* action, float step)
{
    return new CActionPushAction(knobId, this, action, step);
}

UICI::IUIAction* CUIManualIncrementEncoder::CMIEMapAction::createPushNullAction(std::uint16_t knobId)
{
    return new CActionPushNULLAction(knobId, this);
}

UICI::IUIAction* CUIManualIncrementEncoder::CMIEMapAction::createPushParamAction(std::uint16_t knobId,
                                                                                 UICI::CUIParamAdapter* adapter,
                                                                                 float degrees, float raster)
{
    return new CActionPushParamAction(knobId, this, adapter, degrees, raster);
}

UICI::IUIAction* CUIManualIncrementEncoder::CMIEMapAction::createPushValueAction(std::uint16_t knobId,
                                                                                 UIF::CUIFValueModel* model,
                                                                                 float degrees, float raster)
{
    return new CActionPushValueAction(knobId, this, model, degrees, raster);
}

CUIManualIncrementEncoder* CUIManualIncrementEncoder::CMIEMapAction::findEncoder(std::uint16_t knobId) const
{
    // With two knobs of the same code the one registered first is found, and the other is reached
    // once the first is removed.
    for (CUIManualIncrementEncoder* knob : m_knobs) {
        if (knob->getEncoderCode() == knobId) {
            return knob;
        }
    }
    return nullptr;
}

void CUIManualIncrementEncoder::CMIEMapAction::addEncoder(CUIManualIncrementEncoder* knob)
{
    if (knob == nullptr) {
        return;
    }
    // Duplicates are judged by the knob itself and not by its encoder code.
    for (CUIManualIncrementEncoder* registered : m_knobs) {
        if (registered == knob) {
            return;
        }
    }
    m_knobs.push_back(knob);
}

void CUIManualIncrementEncoder::CMIEMapAction::removeEncoder(CUIManualIncrementEncoder* knob)
{
    if (knob == nullptr) {
        return;
    }
    std::erase(m_knobs, knob);
}

CUIManualIncrementEncoder::CMIEMapAction::CMIEMapAction()
{
    // The matching release is at the end of terminate, so the map must be made with new and
    // terminated once.
    addRef();
}

void CUIManualIncrementEncoder::CMIEMapAction::terminate()
{
    m_knobs.clear();
    UICI::IUIThing::terminate();
    // This must stay the last statement: if no action holds the map any more, it is deleted here
    // and its members are gone.
    release();
}

// ---- the knob ----

CUIManualIncrementEncoder::CUIManualIncrementEncoder(std::uint16_t encoderCode, FwThread* thread)
    : UICI::IUIReactive(thread), m_encoderCode(encoderCode)
{
    // The standard tree, with started holding working and its two debounce leaves.
    auto* root = new UICI::IUIReactive_ROOT;
    auto* top = new UICI::IUIReactive_UIReactive(*this, root);
    auto* ready = new UICI::IUIReactive_ready(*this, top);
    auto* started = new CUIManualIncrementEncoder_started(*this, ready);
    auto* working = new CUIManualIncrementEncoder_working(*this, started);
    // The working state and its two leaves belong to this object and are left out of the list
    // given to replaceStates below.
    m_working.reset(working);
    started->setDefault(working);
    m_idle = std::make_unique<CUIManualIncrementEncoder_idle>(*this, working, root);
    m_valueChanged = std::make_unique<CUIManualIncrementEncoder_valueChanged>(*this, working, root);
    // Together with the default of started this makes idle the leaf that is entered when the knob
    // starts.
    working->setDefault(m_idle.get());
    replaceStates({root, top, new UICI::IUIReactive_uninitialized(*this, top, root),
                   new UICI::IUIReactive_initializing(*this, top, root), ready,
                   new UICI::IUIReactive_initialized(*this, ready, root), started,
                   new UICI::IUIReactive_uninitializing(*this, top, root),
                   new UICI::CUIReactiveFinalState(*this, top, root)});
}

// Bindings still on the stack go with the knob, and their destructors stop observing and release
// what they referenced.
CUIManualIncrementEncoder::~CUIManualIncrementEncoder() = default;

void CUIManualIncrementEncoder::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    // Subscribes before the handle is let go, so that messages are already wanted when
    // initialization counts as complete.
    subscribeEncoder(m_encoderCode, true);
    handle.reset();
}

void CUIManualIncrementEncoder::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    subscribeEncoder(m_encoderCode, false);
    handle.reset();
}

void CUIManualIncrementEncoder::onMsgMIEEncoderValueChanged(MIEI::CMsgMIEEncoderValueChanged* message)
{
    // Ticks refused here are lost and not made up later, so under load the applied turn can be
    // smaller than the real one.
    if (m_bindings.empty() || !m_enabled || evUICUtilMIEValueChanged::getPool().getUsedCount() >= kMaxPendingEvents) {
        return;
    }
    // Kept on the knob and not in the event, so the whole collected sum is divided by the figure
    // of the latest accepted message.
    m_ticksPerRotation = static_cast<float>(message->getTicksPerRotation());
    const bool posted = FwReactive::send(new evUICUtilMIEValueChanged(message->getDelta()));
    TCSI_ASSERT_AT(posted, 89);
}

void CUIManualIncrementEncoder::push(CActionItem* binding)
{
    // The stack takes ownership of the binding, which is deleted when popped or when the knob
    // goes.
    m_bindings.emplace_back(binding);
}

void CUIManualIncrementEncoder::pushAction(UICI::IUIAction* action, float step)
{
    push(new CActionItem(action, step));
}

void CUIManualIncrementEncoder::pushNullAction()
{
    // The zero step makes applyTicks stop at this binding. It covers the ones below, so the knob
    // has no effect until it is popped.
    push(new CActionItem(nullptr, 0.0f));
}

void CUIManualIncrementEncoder::pushParamAction(UICI::CUIParamAdapter* adapter, float degrees, float raster)
{
    push(new CActionIncrementParam(adapter, degrees, raster));
}

void CUIManualIncrementEncoder::pushValueAction(UIF::CUIFValueModel* model, float degrees, float raster)
{
    push(new CActionIncrementValue(model, degrees, raster));
}

void CUIManualIncrementEncoder::popAction()
{
    if (!m_bindings.empty()) {
        // The binding's remainder goes with it, and the one below carries on with the remainder it
        // had when it was covered.
        m_bindings.pop_back();
    }
}

void CUIManualIncrementEncoder::applyTicks(std::int32_t ticks)
{
    // Checked again although the message handler did so, because the binding may have been popped
    // or the knob disabled while the ticks were collected. The negated comparison also rejects
    // NaN, and zero ticks per turn would divide by zero.
    if (!m_enabled || m_bindings.empty() || !(m_ticksPerRotation > 0.0f)) {
        return;
    }
    CActionItem& binding = *m_bindings.back();
    if (binding.getStep() == 0.0f) {
        return;
    }
    // With 24 ticks a turn, 12 ticks and a step of 200 give 100. A plain action with step 1 gets
    // 0.5, the share of a whole turn.
    binding.execute(static_cast<float>(ticks) * binding.getStep() / m_ticksPerRotation);
}

void CUIManualIncrementEncoder::enterValueChanged()
{
    FwReactive::getThread()->scheduleTimeout(kRestMs, kRestTimeout, this);
}

void CUIManualIncrementEncoder::exitValueChanged()
{
    FwReactive::getThread()->unscheduleTimeout(kRestTimeout, this);
}

void CUIManualIncrementEncoder::addTicks(std::int32_t delta)
{
    // Held to the counter's range: scripts and the PC link can report any turn.
    const std::int64_t sum = static_cast<std::int64_t>(m_accumulatedTicks) + delta;
    // The sum is formed in 64 bits because a 32-bit addition would overflow before it could be
    // clamped: 2147483640 plus 100 gives 2147483647.
    m_accumulatedTicks = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t CUIManualIncrementEncoder::onIdle(std::int32_t eventId)
{
    if (eventId != evUICUtilMIEValueChanged::kId) {
        return kNotConsumed;
    }
    // The first delta is counted before the state changes. That is sound because entering
    // valueChanged does not clear the sum; entering idle does.
    addTicks(static_cast<evUICUtilMIEValueChanged*>(getCurrentEvent())->getValue());
    FWK::changeState(getRootState(), m_valueChanged.get());
    return kConsumed;
}

std::int32_t CUIManualIncrementEncoder::onValueChanged(std::int32_t eventId)
{
    if (eventId == evUICUtilMIEValueChanged::kId) {
        // Leave and enter again: the rest starts anew with every tick.
        exitValueChanged();
        // Deltas keep their sign, so 3, 4 and -2, each arriving before the rest is over, reach the
        // binding as one turn of 5.
        addTicks(static_cast<evUICUtilMIEValueChanged*>(getCurrentEvent())->getValue());
        enterValueChanged();
        return kConsumed;
    }
    // The id is compared as well, so that other timeouts of this state machine pass on to the base
    // state. The event id is tested first because the cast is valid for timeout events alone.
    if (eventId == FwEvent::kTimeoutEventId &&
        static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == kRestTimeout) {
        // Applied before the change to idle, whose entry sets the sum to 0. The binding used is
        // the one on top now, even if another was there when the knob was turned.
        applyTicks(m_accumulatedTicks);
        FWK::changeState(getRootState(), m_idle.get());
        return kConsumed;
    }
    return kNotConsumed;
}

} // namespace UICUtil

// NOTE 1: the knob actions live in the show and hide lists of widgets, and a widget may outlive the
// main application's things: a window still open at the program's end (the context help over a
// screen, say) is deleted with the presentation manager after the UI's terminate step, and a card
// deck deleted while shown runs the hide actions of its shown card, the knob pops among them. So
// an action keeps the map it calls alive by reference count, as the push action keeps its action,
// rather than widgets learning whether their window goes at the end: the action is then sound
// whatever order the end takes. After the terminate step the map knows no knob (the knobs are
// deleted by their owner), and such a late pop or push does nothing.

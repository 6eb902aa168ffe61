/*
 * Sorts polled pedal readings into ranges, publishes the pedal position as a parameter and passes
 * changed readings to the sensor. The poller calls onInputChanged, which classifies the value,
 * drops it if nothing changed, and otherwise stores it and triggers a press or a release. A small
 * statechart then decides when passOn runs: a press waits until CMsgUSSState reports active, a
 * release goes through at once. The configuration and the input have to be set before initialize,
 * which builds the poller and starts the chart.
 */
#include "drives/MSSZB2/CFootControlSensorObserver.h"

#include "drives/MSSZB2/MssTrace.h"
#include "framework/statecharts/FwStateMachine.h"
#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/UHD/CAnalogInputPoller.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>

namespace MSSZB2 {

using Observer = CManualSpeedSensor::CFootControlSensorObserver;

// Tests the forward range first and then the lower bands in ascending order, so each comparison
// needs just an upper bound. With forwardMin 50, forwardPercentage 90 and an input range of 0 to
// 100, a reading of 70 gives (70 - 50) * 100 / 40 = 50, or 50 percent. A reading of 95 gives 112
// and is capped at 100.
Observer::Reading Observer::classify(const Thresholds& t, std::uint32_t r, std::uint32_t rangeMin,
                                     std::uint32_t rangeMax)
{
    if (r >= t.upperUndefined) {
        // The forward span counts from forwardMin; the value is in units of the input's range.
        const std::uint32_t span = rangeMax - rangeMin;
        // Raising r to forwardMin keeps the unsigned subtraction from wrapping for readings
        // between upperUndefined and forwardMin, which become forward with value 0.
        const std::uint32_t value = std::min(
            (std::max(r, t.forwardMin) - t.forwardMin) * span / (t.forwardPercentage - t.forwardMin), rangeMax);
        const std::int32_t percent = rangeMax != 0 ? static_cast<std::int32_t>(value * 100u / rangeMax) : 0;
        return {value, eForward, percent};
    }
    if (r < t.inactive) {
        return {0, eInactive, 0};
    }
    if (r < t.lowerUndefined) {
        // The raw reading is kept as the value here, so each new reading in this band counts as a
        // change for onInputChanged. The other undefined band returns 0 and is reported once on
        // entry.
        return {r, eUndefined, std::nullopt};
    }
    if (r < t.backward) {
        return {0, eKickback, -1};
    }
    return {0, eUndefined, std::nullopt};
}

bool Observer::isValid(const Thresholds& t)
{
    // Equal neighbours are allowed and make the band between them empty. The last comparison is
    // strict because classify divides by forwardPercentage - forwardMin.
    return t.inactive <= t.lowerUndefined && t.lowerUndefined <= t.backward && t.backward <= t.upperUndefined &&
           t.upperUndefined <= t.forwardMin && t.forwardMin < t.forwardPercentage;
}

// ROOT over waitUSS and idle (default).
class Observer::CStatechart {
public:
    // Idle has two rows for a press: with the gate open the reading is passed on and idle stays
    // active, otherwise the unguarded row opens the wait. The guarded row therefore has to stand
    // first. A release is passed on from either state without asking the gate.
    explicit CStatechart(Observer* owner)
        : waitUSS(owner, &root, &root, {&Observer::onEvent}), idle(owner, &root, &root, {&Observer::onEvent})
    {
        root.setDefault(&idle);
    }

    FWK::CRootState root;
    FWK::CLeaf<Observer> waitUSS;
    FWK::CLeaf<Observer> idle;
    // The reading passed on is the one stored last, so a reading that arrives while waiting
    // replaces the one that opened the wait.
    const FWK::CTransition<Observer> table[5] = {
        {&idle, toPressFC_CFootControlSensorObserver_Event, &Observer::isGateOpen, &Observer::passOn},
        {&idle, toPressFC_CFootControlSensorObserver_Event, nullptr, nullptr, &waitUSS},
        {&idle, toReleaseFC_CFootControlSensorObserver_Event, nullptr, &Observer::passOn, &idle},
        {&waitUSS, toUSSActive_CFootControlSensorObserver_Event, &Observer::isGateOpen, &Observer::passOn, &idle},
        {&waitUSS, toReleaseFC_CFootControlSensorObserver_Event, nullptr, &Observer::passOn, &idle},
    };
};

Observer::CFootControlSensorObserver(CManualSpeedSensor* owner, FwThread* thread)
    : FwReactive(thread), m_owner(owner), m_statechart(std::make_unique<CStatechart>(this))
{
    setRootState(&m_statechart->root);
}

Observer::~CFootControlSensorObserver()
{
    // The chart is a member and is destroyed before the base class, so the base must let go of the
    // root first.
    setRootState(nullptr);
}

Observer::EState Observer::getState() const
{
    const FwState* active = m_statechart->root.getActiveLeaf();
    if (active == &m_statechart->waitUSS) {
        return eWaitUSS;
    }
    // Neither leaf is active before the behavior has started, which gives eNone.
    return active == &m_statechart->idle ? eIdle : eNone;
}

void Observer::readConfiguration()
{
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        // The result is dropped on purpose of continuing: with no manager or no stored object the
        // observer goes on with the values it has.
        static_cast<void>(persistence->loadObject(*this, kClassName));
    }
}

void Observer::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Range0Inactive", m_thresholds.inactive);
    SERI::addSimple(context, "Range1Undefined", m_thresholds.lowerUndefined);
    SERI::addSimple(context, "Range2Backward", m_thresholds.backward);
    SERI::addSimple(context, "Range3Undefined", m_thresholds.upperUndefined);
    SERI::addSimple(context, "Range4ForwardMin", m_thresholds.forwardMin);
    SERI::addSimple(context, "Range5ForwardPercentage", m_thresholds.forwardPercentage);
    SERI::addSimple(context, "FilterCount", m_filterCount);
}

bool Observer::setIOPoint(const std::string& name)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(points != nullptr);
    m_input = points->isRegistered(name) ? IOPI::IAnalogInput::fromIOPoint(points->getIOPoint(name)) : nullptr;
    if (m_input == nullptr) {
        g_trace.line(TCSI::kTraceError, "IOPointFootControl \"" + name + "\" is no registered analog input");
        return false;
    }
    return true;
}

void Observer::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    TCSI_ASSERT(m_input != nullptr);
    static_cast<void>(m_input->open());
    // The filter count, polling rate and discriminator are handed over here, so they have to be
    // set and the configuration read before this call.
    m_poller = std::make_unique<UHD::CAnalogInputPoller>(m_pollingRate, m_filterCount, m_discriminator, this, m_input,
                                                         FwReactive::getThread());
    m_poller->initialize(token);
    TCSI_ASSERT(startBehavior());
}

void Observer::deinitialize(const SYMI::CConfirmationTokenPtr& token)
{
    if (m_poller != nullptr && m_poller->isBehaviorStarted()) {
        m_poller->deinitialize(token);
    }
}

void Observer::activate()
{
    TCSI_ASSERT(m_poller != nullptr);
    m_poller->start();
}

void Observer::deactivate()
{
    TCSI_ASSERT(m_poller != nullptr);
    // classify never returns eDeactivated, so the first report after the next activate always
    // counts as a change. Without this a pedal that has not moved in the meantime would not be
    // reported again.
    m_footControlRange = eDeactivated;
    m_poller->stop();
}

std::uint32_t Observer::getRangeMax() const
{
    TCSI_ASSERT(m_input != nullptr);
    return m_input->getRangeMax();
}

std::uint32_t Observer::getRangeMin() const
{
    TCSI_ASSERT(m_input != nullptr);
    return m_input->getRangeMin();
}

void Observer::onInputChanged(std::int32_t value)
{
    const Reading reading = classify(m_thresholds, static_cast<std::uint32_t>(value), getRangeMin(), getRangeMax());
    // Compares the classified reading, not the raw one: small movements within the inactive range
    // all give value 0 and end here.
    if (reading.value == m_footControlValue && reading.range == m_footControlRange) {
        return;
    }
    m_footControlValue = reading.value;
    m_footControlRange = reading.range;
    // The position is published before the chart is asked, so it follows the pedal even while a
    // press waits. Undefined readings carry no percent and leave the last published position
    // standing.
    if (reading.percent.has_value()) {
        publish(*reading.percent);
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn,
                   "FCS value: " + std::to_string(reading.value) + " range: " + std::to_string(reading.range) + "(" +
                       std::to_string(value) + ")");
    // Every range except the inactive one counts as a press, the kickback and undefined ranges
    // included.
    trigger(reading.range == eInactive ? toReleaseFC_CFootControlSensorObserver_Event
                                       : toPressFC_CFootControlSensorObserver_Event);
}

void Observer::onMsgUSSState(USSI::CMsgUSSState* message)
{
    // Only the change to active matters, as it may end a wait. Going inactive triggers nothing: a
    // reading already passed on is not taken back, but the next press finds the gate closed.
    if (message->getActive()) {
        trigger(toUSSActive_CFootControlSensorObserver_Event);
    }
}

void Observer::publish(std::int32_t percent)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(kPositionParameter, PARI::VariantPtr(new PARI::CVariant(percent)),
                                                      PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})),
                                                      PARI::VariantPtr(new PARI::CVariant(std::int32_t{100}))));
    CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(parameter));
}

void Observer::trigger(EEvent event)
{
    FwEvent local(event, this);
    consumeTrigger(&local);
}

void Observer::passOn()
{
    m_owner->onFootControlValue(m_footControlValue, m_footControlRange);
}

bool Observer::isGateOpen() const
{
    // Asks for the last state the message class knows, not for the message being handled. If the
    // state has gone inactive again by then, the waiting press keeps waiting.
    return USSI::CMsgUSSState::getLastActive();
}

std::int32_t Observer::onEvent(std::int32_t eventId)
{
    return FWK::takeTransition(*this, &m_statechart->root, m_statechart->table, eventId);
}

} // namespace MSSZB2

/*
 * Holds back a key press until the safety circuit is active, using a chart of two states.
 * Callbacks of the key-code handler and circuit messages become local events, which run through
 * the transition table at once; its actions hand the pressed or released code to the owner.
 */
#include "drives/MSSZB2/CVFMObserver.h"

#include "framework/statecharts/FwStateMachine.h"
#include "io/VFM/CKeyCodeHandler.h"

namespace MSSZB2 {

using KeyObserver = CManualSpeedSensor::CVFMObserver;

// ROOT over waitUss and idle (default).
class KeyObserver::CStatechart {
public:
    explicit CStatechart(KeyObserver* owner)
        : waitUss(owner, &root, &root, {&KeyObserver::onEvent}), idle(owner, &root, &root, {&KeyObserver::onEvent})
    {
        root.setDefault(&idle);
    }

    FWK::CRootState root;
    FWK::CLeaf<KeyObserver> waitUss;
    FWK::CLeaf<KeyObserver> idle;
    // Order matters for the two press rows of idle: the guarded one comes first, so waitUss is
    // entered only while the gate is closed. A release in waitUss gives up the held press but
    // still passes the released code, so the sensor can see a release without a press.
    const FWK::CTransition<KeyObserver> table[5] = {
        {&idle, toButtonPressed_CVFMObserver_Event, &KeyObserver::isGateOpen, &KeyObserver::passPressed},
        {&idle, toButtonPressed_CVFMObserver_Event, nullptr, nullptr, &waitUss},
        {&idle, toButtonReleased_CVFMObserver_Event, nullptr, &KeyObserver::passReleased, &idle},
        {&waitUss, toUSSActivated_CVFMObserver_Event, &KeyObserver::isGateOpen, &KeyObserver::passPressed, &idle},
        {&waitUss, toButtonReleased_CVFMObserver_Event, nullptr, &KeyObserver::passReleased, &idle},
    };
};

KeyObserver::CVFMObserver(CManualSpeedSensor* owner, FwThread* thread, int pressedCode, int releasedCode)
    : FwReactive(thread), m_pressedCode(pressedCode), m_releasedCode(releasedCode),
      m_keyCodeHandler(std::make_unique<VFM::CKeyCodeHandler>(thread)), m_owner(owner),
      m_statechart(std::make_unique<CStatechart>(this))
{
    setRootState(&m_statechart->root);
}

KeyObserver::~CVFMObserver()
{
    // The handler was given a raw pointer to this observer, so that goes first. The root is then
    // detached because m_statechart, a member, is destroyed before the base class.
    deactivate();
    setRootState(nullptr);
}

KeyObserver::EState KeyObserver::getState() const
{
    const FwState* active = m_statechart->root.getActiveLeaf();
    if (active == &m_statechart->waitUss) {
        return eWaitUss;
    }
    return active == &m_statechart->idle ? eIdle : eNone;
}

void KeyObserver::activate()
{
    // A handler that does not start leaves nothing registered, so a later call can try again;
    // repeated calls register only once.
    if (!m_keyCodeHandler->isBehaviorStarted() && !m_keyCodeHandler->startBehavior()) {
        return;
    }
    if (!m_observing) {
        m_keyCodeHandler->addStateObserver(m_pressedCode, m_releasedCode, this);
        m_observing = true;
    }
    if (!isBehaviorStarted()) {
        startBehavior();
    }
}

void KeyObserver::deactivate()
{
    // Only the key callbacks end here; the statechart stays started and keeps its state.
    if (m_observing) {
        m_keyCodeHandler->removeStateObserver(m_pressedCode, m_releasedCode, this);
        m_observing = false;
    }
}

void KeyObserver::onStateEntered(int)
{
    trigger(toButtonPressed_CVFMObserver_Event);
}

void KeyObserver::onStateExited(int)
{
    trigger(toButtonReleased_CVFMObserver_Event);
}

void KeyObserver::onMsgUSSState(USSI::CMsgUSSState* message)
{
    if (message->getActive()) {
        trigger(toUSSActivated_CVFMObserver_Event);
    }
}

void KeyObserver::trigger(EEvent event)
{
    // The event can live on the stack because it is consumed before this call returns.
    FwEvent local(event, this);
    consumeTrigger(&local);
}

bool KeyObserver::isGateOpen() const
{
    return USSI::CMsgUSSState::getLastActive();
}

void KeyObserver::passPressed()
{
    m_owner->onVirtualFunction(m_pressedCode);
}

void KeyObserver::passReleased()
{
    m_owner->onVirtualFunction(m_releasedCode);
}

std::int32_t KeyObserver::onEvent(std::int32_t eventId)
{
    return FWK::takeTransition(*this, &m_statechart->root, m_statechart->table, eventId);
}

} // namespace MSSZB2

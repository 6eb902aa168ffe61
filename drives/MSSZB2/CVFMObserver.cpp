#include "drives/MSSZB2/CVFMObserver.h"

#include "io/VFM/CKeyCodeHandler.h"

namespace MSSZB2 {

using KeyObserver = CManualSpeedSensor::CVFMObserver;

KeyObserver::CVFMObserver(CManualSpeedSensor* owner, FwThread* thread, int pressedCode, int releasedCode)
    : FwReactive(thread),
      m_pressedCode(pressedCode),
      m_releasedCode(releasedCode),
      m_keyCodeHandler(std::make_unique<VFM::CKeyCodeHandler>(thread)),
      m_owner(owner)
{
}

KeyObserver::~CVFMObserver()
{
    deactivate();
}

void KeyObserver::activate()
{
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
    FwEvent local(event, this);
    consumeTrigger(&local);
}

std::int32_t KeyObserver::dispatchToRoot(std::int32_t eventId)
{
    const bool gateOpen = USSI::CMsgUSSState::getLastActive();
    switch (m_state) {
    case eIdle:
        if (eventId == toButtonPressed_CVFMObserver_Event) {
            if (gateOpen) {
                m_owner->onVirtualFunction(m_pressedCode);
            } else {
                m_state = eWaitUss;
            }
            return kConsumed;
        }
        if (eventId == toButtonReleased_CVFMObserver_Event) {
            m_owner->onVirtualFunction(m_releasedCode);
            return kConsumed;
        }
        return kNotConsumed;
    case eWaitUss:
        if (eventId == toUSSActivated_CVFMObserver_Event && gateOpen) {
            m_state = eIdle;
            m_owner->onVirtualFunction(m_pressedCode);
            return kConsumed;
        }
        if (eventId == toButtonReleased_CVFMObserver_Event) {
            m_state = eIdle;
            m_owner->onVirtualFunction(m_releasedCode);
            return kConsumed;
        }
        return kNotConsumed;
    default:
        return kNotConsumed;
    }
}

} // namespace MSSZB2

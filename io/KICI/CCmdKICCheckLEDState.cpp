/*
 * Reports success once an LED has the wanted state, or once any LED message arrives when kAnyLED
 * is set. A run that cannot answer from the remembered state enables a receiver on the LED
 * channel, and onMessageReceived then decides. The receiver is enabled before the state is read a
 * second time, and it is disabled again however the wait ends.
 */
#include "io/KICI/CCmdKICCheckLEDState.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "io/KICI/CMsgKICActivateLED.h"
#include "serialisation/SERI/AddSimple.h"

namespace KICI {

void CCmdKICCheckLEDState::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdKICCheckLEDState>);
}

CCmdKICCheckLEDState::CCmdKICCheckLEDState() = default;

CCmdKICCheckLEDState::~CCmdKICCheckLEDState() = default;

void CCmdKICCheckLEDState::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "LEDID", m_ledId);
    SERI::addSimple(context, "Activated", m_activated);
}

bool CCmdKICCheckLEDState::lastStateMatches() const
{
    // getLastLEDState leaves this untouched for an LED without a delivered message, so such an LED
    // counts as off and matches when Activated is false. kAnyLED gives false because it waits for
    // a message, not for a state.
    bool state = false;
    if (m_ledId == kAnyLED) {
        return false;
    }
    CMsgKICActivateLED::getLastLEDState(m_ledId, state);
    return state == m_activated;
}

void CCmdKICCheckLEDState::doExecute()
{
    if (lastStateMatches()) {
        notifySuccessful();
        return;
    }
    if (m_timeoutMs == 0) {
        notifyFailed(stateText());
        return;
    }
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CMDI::CMessageReceiverOf<CCmdKICCheckLEDState>>(
            *this, &CMsgKICActivateLED::getClassChannel());
    }
    m_receiver->setEnabled(true);
    // An LED message delivered between the first look and the listing reached nobody here; its
    // state did reach the channel.
    if (lastStateMatches()) {
        stopWaiting();
        notifySuccessful();
        return;
    }
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdKICCheckLEDState::onMessageReceived(MSGI::IMessage& message)
{
    // Messages still queued from an earlier run arrive while the command does not run.
    const auto* led = dynamic_cast<const CMsgKICActivateLED*>(&message);
    if (!isRunning() || led == nullptr) {
        return;
    }
    // With LEDID 5 and Activated true, (5, off) and (6, on) are passed over and (5, on) ends the
    // wait; kAnyLED takes the first LED message.
    if (m_ledId != kAnyLED && (led->getLEDID() != m_ledId || led->isActivate() != m_activated)) {
        return;
    }
    stopWaiting();
    notifySuccessful();
}

void CCmdKICCheckLEDState::onTimeout()
{
    stopWaiting();
    notifyFailed(stateText());
}

void CCmdKICCheckLEDState::onTerminate()
{
    stopWaiting();
}

void CCmdKICCheckLEDState::stopWaiting()
{
    if (m_receiver != nullptr) {
        m_receiver->setEnabled(false);
    }
}

std::string CCmdKICCheckLEDState::stateText() const
{
    if (m_ledId == kAnyLED) {
        return "no LED changed";
    }
    return "LED " + std::to_string(m_ledId) + (m_activated ? " is not activated" : " is not deactivated");
}

} // namespace KICI

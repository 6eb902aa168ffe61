/*
 * Compares the last known state of a key with the wanted one and, if they differ, waits for the
 * key message that changes it. To wait, doExecute subscribes a receiver, which passes messages to
 * onKeyState. Success after a wait, timeout and termination each go through stopWaiting, so that
 * the subscription ends with the wait.
 */
#include "io/KICI/CCmdKICCheckKeyState.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

#include <string>

namespace KICI {

void CCmdKICCheckKeyState::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdKICCheckKeyState>);
}

CCmdKICCheckKeyState::CCmdKICCheckKeyState() = default;

CCmdKICCheckKeyState::~CCmdKICCheckKeyState() = default;

void CCmdKICCheckKeyState::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "KeyCode", m_keyCode);
    SERI::addSimple(context, "KeyPressed", m_keyPressed);
}

void CCmdKICCheckKeyState::doExecute()
{
    // A code that was never reported reads as not pressed, so a check for a released key succeeds
    // at once.
    if (CMsgKICKeyStateChanged::getLastKeyState(m_keyCode) == m_keyPressed) {
        notifySuccessful();
        return;
    }
    if (m_timeoutMs == 0) {
        notifyFailed(stateText());
        return;
    }
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CKeyStateReceiver>(*this);
    }
    // No current-state message is asked for, since the state is read again right below.
    m_receiver->registerKeyCode(m_keyCode, true, false);
    // A key message delivered between the first look and the subscription reached nobody here;
    // its state did reach the channel.
    if (CMsgKICKeyStateChanged::getLastKeyState(m_keyCode) == m_keyPressed) {
        stopWaiting();
        notifySuccessful();
        return;
    }
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdKICCheckKeyState::onKeyState(std::int32_t keyCode, bool pressed)
{
    // A message queued before the unsubscription can still arrive once the run is over.
    if (!isRunning() || keyCode != m_keyCode || pressed != m_keyPressed) {
        return;
    }
    stopWaiting();
    notifySuccessful();
}

void CCmdKICCheckKeyState::onTimeout()
{
    stopWaiting();
    notifyFailed(stateText());
}

void CCmdKICCheckKeyState::onTerminate()
{
    stopWaiting();
}

void CCmdKICCheckKeyState::stopWaiting()
{
    // Null when no run had to wait; otherwise the receiver is kept for the next run.
    if (m_receiver != nullptr) {
        m_receiver->registerKeyCode(m_keyCode, false, false);
    }
}

std::string CCmdKICCheckKeyState::stateText() const
{
    return "key " + std::to_string(m_keyCode) + (m_keyPressed ? " is not pressed" : " is not released");
}

void CCmdKICCheckKeyState::CKeyStateReceiver::onMsgKICKeyStateChanged(CMsgKICKeyStateChanged* message)
{
    m_command.onKeyState(message->getKeyCode(), message->isKeyPressed());
}

} // namespace KICI

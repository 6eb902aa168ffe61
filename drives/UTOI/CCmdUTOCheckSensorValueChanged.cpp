/*
 * Compares the last delivered sensor value with the wanted one and, when they differ, waits for a
 * message that brings it. doExecute looks, starts listening and looks again; after that
 * onSensorValue or onTimeout ends the command. Both leave the channel before they notify, so a
 * finished command gets no further messages. The receiver object is kept for later runs.
 */
#include "drives/UTOI/CCmdUTOCheckSensorValueChanged.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "serialisation/SERI/AddSimple.h"

namespace UTOI {

void CCmdUTOCheckSensorValueChanged::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUTOCheckSensorValueChanged>);
}

CCmdUTOCheckSensorValueChanged::CCmdUTOCheckSensorValueChanged() = default;

CCmdUTOCheckSensorValueChanged::~CCmdUTOCheckSensorValueChanged() = default;

void CCmdUTOCheckSensorValueChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "UTOSensorValueSet", m_sensorValueSet);
}

void CCmdUTOCheckSensorValueChanged::doExecute()
{
    if ((CMsgUTOSensorValueChanged::getLastNewValue() != 0) == m_sensorValueSet) {
        notifySuccessful();
        return;
    }
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CUTOSensorValueChangedReceiver>(*this);
    } else {
        // stopListening takes the receiver out of the channel but keeps the object, so a later
        // wait has to add it again.
        m_receiver->getChannel()->addReceiver(m_receiver.get());
    }
    // A message delivered between the first look and the listening reached nobody here; its value
    // did reach the class.
    if ((CMsgUTOSensorValueChanged::getLastNewValue() != 0) == m_sensorValueSet) {
        stopListening();
        notifySuccessful();
        return;
    }
    // Started after the second look, so an immediate success leaves no timer behind.
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdUTOCheckSensorValueChanged::onSensorValue(std::uint32_t newValue)
{
    // Any non-zero value counts as movement: with true wanted, 5 succeeds and 0 is ignored.
    if (!isRunning() || (newValue != 0) != m_sensorValueSet) {
        return;
    }
    stopListening();
    notifySuccessful();
}

void CCmdUTOCheckSensorValueChanged::onTimeout()
{
    stopListening();
    notifyFailed();
}

void CCmdUTOCheckSensorValueChanged::stopListening()
{
    if (m_receiver != nullptr) {
        m_receiver->getChannel()->removeReceiver(m_receiver.get());
    }
}

void CCmdUTOCheckSensorValueChanged::CUTOSensorValueChangedReceiver::onMsgUTOSensorValueChanged(
    CMsgUTOSensorValueChanged* message)
{
    m_command.onSensorValue(message->getNewValue());
}

} // namespace UTOI

#include "machine/ASL/CASLMsgBusClient.h"

#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

CASLMsgBusClient::CASLMsgBusClient(CAslConfigurations* configuration, FwThread* thread)
    : m_configuration(configuration), m_thread(thread)
{
    TCSI_ASSERT(m_configuration != nullptr);
    TCSI_ASSERT(m_thread != nullptr);
}

void CASLMsgBusClient::enterStitchRegulatorMode(const SYMI::CConfirmationTokenPtr&)
{
    // FIXME: subscribe to the change requests of parameters 292 and 102.
    m_stitchRegulatorSubscribed = true;
    m_modeActive = true;
}

void CASLMsgBusClient::enterTestSensorMode(const SYMI::CConfirmationTokenPtr&)
{
    // FIXME: subscribe the handler at the message bus for the service-routine command (id 7).
    m_modeActive = true;
}

void CASLMsgBusClient::leaveMode(const SYMI::CConfirmationTokenPtr&)
{
    if (!m_modeActive) {
        return;
    }
    // FIXME: withdraw the shot-mode announcement and undo the subscriptions.
    m_modeActive = false;
}

} // namespace ASL

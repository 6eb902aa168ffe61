#include "machine/ASL/CASLMsgBusClient.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CASL.h"
#include "machine/ASL/CGetSensorData.h"
#include "machine/ASL/CSewWithZrl.h"
#include "machine/ASL/CZRLWriter.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"

#include <string>

namespace ASL {

CASLMsgBusClient::CASLMsgBusClient(CAslConfigurations* configuration, FwThread* thread)
    : MSBI::CMsgBusClient(thread), m_configuration(configuration)
{
    TCSI_ASSERT(m_configuration != nullptr);
    TCSI_ASSERT(thread != nullptr);
}

CASLMsgBusClient::~CASLMsgBusClient()
{
    leaveBusOnDestruction();
}

bool CASLMsgBusClient::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(MSBI::CMsgBusClient::startBehavior(), token);
}

bool CASLMsgBusClient::isBusAvailable()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    return manager != nullptr && manager->getMsgBus() != nullptr;
}

void CASLMsgBusClient::registerChangeRequests(bool subscribe)
{
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::registerParameter(kSecuringStitchesId, subscribe);
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::registerParameter(kShotModeId, subscribe);
}

void CASLMsgBusClient::enterStitchRegulatorMode(const SYMI::CConfirmationTokenPtr&)
{
    registerChangeRequests(true);
    m_stitchRegulatorSubscribed = true;
    m_modeActive = true;
}

void CASLMsgBusClient::enterTestSensorMode(const SYMI::CConfirmationTokenPtr&)
{
    m_modeActive = true;
    // The main statechart finds the bus when it resolves its relations; a bus gone since (the
    // machine ends) leaves the test without its start command rather than stopping the machine.
    if (!isBusAvailable()) {
        g_trace.line(TCSI::kTraceError, "CASLMsgBusClient: no message bus for the sensor test's commands");
        return;
    }
    setAccepted(MSBI::CMsgSrcCommand::kId, true);
    subscribe(kBusPriority);
}

void CASLMsgBusClient::leaveMode(const SYMI::CConfirmationTokenPtr&)
{
    if (!m_modeActive) {
        return;
    }
    if (m_shotModeAnnounced) {
        // A parameter without any value: the setting is not available now.
        announce(PARI::ParameterConstPtr(new PARI::CParameter(kShotModeId)));
        m_shotModeAnnounced = false;
    }
    if (m_stitchRegulatorSubscribed) {
        registerChangeRequests(false);
    }
    if (isSubscribed() && isBusAvailable()) {
        unsubscribe();
    }
    m_modeActive = false;
}

void CASLMsgBusClient::publishShotMode()
{
    m_shotModeAnnounced = true;
    const bool shotMode = sewWithZrl().isShotMode();
    announce(
        PARI::ParameterConstPtr(new PARI::CParameter(kShotModeId, PARI::VariantPtr(new PARI::CVariant(shotMode)))));
    sewWithZrl().setShotMode(shotMode);
    sensorData().setShotMode(shotMode);
}

void CASLMsgBusClient::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull() || !PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    const std::uint16_t id = parameter->getId();
    if (id != kShotModeId && id != kSecuringStitchesId) {
        return;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (!value->isScalar()) {
        g_trace.line(TCSI::kTraceError,
                     "onMsgPARChangeParameter: parameter " + std::to_string(id) + " without a boolean value ignored");
        return;
    }
    const bool enabled = value->getBool();
    const std::string text = enabled ? "true" : "false";
    if (id == kShotModeId) {
        g_trace.line(TCSI::kTraceInfo, "onMsgPARChangeParameter ZRL_SHOTMODE_IS_ENABLED = " + text);
        sewWithZrl().setShotMode(enabled);
        sensorData().setShotMode(enabled);
        announce(parameter);
        return;
    }
    // The text names the changed notice although this is the change request.
    g_trace.line(TCSI::kTraceInfo, "onMsgPARParameterChanged ZRL_INSERT_SECURING_STITCHES = " + text);
    sewWithZrl().setSecuringStitches(enabled);
}

void CASLMsgBusClient::onMsgSrcCommand(const MSBI::CMsgSrcCommand&)
{
    TCSI_ASSERT(m_mainStatechart != nullptr);
    m_mainStatechart->startZrlTest();
}

void CASLMsgBusClient::announce(const PARI::ParameterConstPtr& parameter)
{
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(parameter);
}

CSewWithZrl& CASLMsgBusClient::sewWithZrl() const
{
    TCSI_ASSERT(m_sewWithZrl != nullptr);
    return *m_sewWithZrl;
}

CGetSensorData& CASLMsgBusClient::sensorData() const
{
    TCSI_ASSERT(m_sensorData != nullptr);
    return *m_sensorData;
}

} // namespace ASL

// NOTE 1: The client answers parameters 102 and 292 itself; no parameter set holds them. A shot-
// mode request is confirmed by a changed notice of the same parameter, which is how the requester
// learns that it took effect; a securing-stitch request is not, since the sewing statechart asks
// to set it back to false itself once the stitches are sewn. The requests come from the user
// interface and from the PC link, so a value that is not a boolean, a long or a float is traced
// and ignored.

#include "parameters/PAC/CParameterController.h"

#include "framework/BTI/ITypedReader.h"
#include "framework/statecharts/FwState.h"
#include "framework/statecharts/FwStateMachine.h"
#include "host_link/SPDI/IProtokollPort.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PAC/PacEvents.h"
#include "parameters/PAC/PacTrace.h"
#include "parameters/PARI/CParamValueGate.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/NumberText.h"

namespace PAC {

// The root: entering it enters initialized.
class CParameterController_ROOT : public FWK::CRootState {};

// The only state, for the controller's whole life: received commands are handled, a failed link
// ends the subscriptions, sent value messages need nothing.
class CParameterController_initialized : public FwLeafState {
public:
    CParameterController_initialized(CParameterController& owner, CParameterController_ROOT* root)
        : FwLeafState(root, root), m_owner(owner)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        const FwEvent* event = m_owner.getCurrentEvent();
        if (event == nullptr) {
            return FwLeafState::takeEvent(eventId);
        }
        if (event->isTypeOf(evPACSerialProtokollReceived::kId)) {
            m_owner.onReceivedEvent();
            return FwReactive::kConsumed;
        }
        if (event->isTypeOf(evPACSerialProtokollConnectionFailed::kId)) {
            m_owner.onConnectionFailedEvent();
            return FwReactive::kConsumed;
        }
        if (event->isTypeOf(evPACSerialProtokollSent::kId)) {
            m_owner.onSentEvent();
            return FwReactive::kConsumed;
        }
        return FwLeafState::takeEvent(eventId);
    }

private:
    CParameterController& m_owner;
};

namespace {

// One record on "PAC" of category Default: the text, then the number, then more text and a
// number when given.
void trace(std::int32_t level, const char* text, std::int32_t number, const char* more = nullptr,
           std::int32_t moreNumber = 0)
{
    if (more == nullptr) {
        g_trace.line(level, text, number);
        return;
    }
    g_trace.line(level, text, number, more, moreNumber);
}

void traceText(std::int32_t level, const std::string& text)
{
    g_trace.line(level, text);
}

// Reads the next 32-bit field of a command; false, with an Error trace, when the message ends
// first (see NOTE 1).
bool readField(BTI::ITypedReader& command, std::int32_t& value, std::int32_t code)
{
    command.readLong(value);
    if (command.isOk()) {
        return true;
    }
    trace(TCSI::kTraceError, "command message ends before its fields, ignored: code ", code);
    return false;
}

// Whether the id names an entry of the dictionary's range; an Error trace otherwise.
bool isKnownId(std::int32_t id)
{
    if (id >= 0 && id <= PARI::CParameter::kMaxId) {
        return true;
    }
    trace(TCSI::kTraceError, "Parameter id out of range, ignored: ", id);
    return false;
}

} // namespace

CParameterController::CParameterController(FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<CParameterController_ROOT>()),
      m_initialized(std::make_unique<CParameterController_initialized>(*this, m_root.get()))
{
    m_root->setDefault(m_initialized.get());
    setRootState(m_root.get());
}

CParameterController::~CParameterController()
{
    closePort();
    setRootState(nullptr);
}

void CParameterController::openPort(SPDI::ISerialProtokollMGR& link)
{
    m_port = link.openPort(kPortType, this);
}

void CParameterController::closePort()
{
    if (m_port != nullptr) {
        SPDI::ISerialProtokollMGR::releasePort(m_port);
    }
}

void CParameterController::handleCommands()
{
    TCSI_ASSERT(m_port != nullptr);
    while (std::unique_ptr<BTI::ITypedReader> command = m_port->getNextMessage()) {
        handleCommand(*command);
    }
}

void CParameterController::handleCommand(BTI::ITypedReader& command)
{
    std::int32_t code = 0;
    if (!readField(command, code, code)) {
        return;
    }
    if (code != eSubscribe && code != eCancelSubscription && code != eChange && code != eSave) {
        trace(TCSI::kTraceError, "unknown command ", code);
        return;
    }
    std::int32_t id = 0;
    if (!readField(command, id, code) || !isKnownId(id)) {
        return;
    }
    const auto parameterId = static_cast<std::uint16_t>(id);
    switch (code) {
    case eSubscribe:
        trace(TCSI::kTraceInfo, "Start listen Parameter ", id);
        registerParameter(parameterId, true);
        sendParameterValue(PARI::CMsgPARParameterChanged::getParameter(parameterId));
        break;
    case eCancelSubscription:
        trace(TCSI::kTraceInfo, "Stop listen Parameter ", id);
        registerParameter(parameterId, false);
        break;
    case eChange: {
        std::int32_t value = 0;
        if (!readField(command, value, code)) {
            return;
        }
        trace(TCSI::kTraceInfo, "Change Parameter ", id, " to Value ", value);
        // The value passes the parameter value gate (an id the dictionary lacks, a number for a
        // text or a vector are refused); the request then carries it in the dictionary's type.
        const PARI::CVariant requested(value);
        const PARI::CParamValueGate::ERefusal refusal = PARI::CParamValueGate::check(id, &requested);
        if (refusal != PARI::CParamValueGate::ERefusal::eNone) {
            g_trace.line(TCSI::kTraceError,
                         PARI::CParamValueGate::refusalText(id, refusal, &requested, "CParameterController: change"));
            return;
        }
        m_changeSender.send(parameterId, value);
        break;
    }
    case eSave:
        trace(TCSI::kTraceInfo, "Save Parameter ", id);
        m_saveSender.send();
        break;
    default:
        break;
    }
}

std::optional<std::string> CParameterController::formatValue(const PARI::CParameter& parameter)
{
    const PARI::VariantConstPtr value = parameter.getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || value->isNull()) {
        trace(TCSI::kTraceWarning, "Parameter ", parameter.getId(), " is Null -> not sent!");
        return std::nullopt;
    }
    std::string text = "4 " + SERI::formatLong(parameter.getId()) + " ";
    if (value->isLong()) {
        return text + SERI::formatLong(value->getLong());
    }
    if (value->isBool()) {
        return text + (value->getBool() ? "1" : "0");
    }
    if (value->isFloat()) {
        return text + SERI::formatDouble("%f", static_cast<double>(value->getFloat()));
    }
    if (value->isString()) {
        return text + value->getString();
    }
    return std::nullopt;
}

void CParameterController::sendParameterValue(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return;
    }
    TCSI_ASSERT(m_port != nullptr);
    const std::optional<std::string> text = formatValue(*parameter);
    if (!text) {
        traceText(TCSI::kTraceError, "Parameter Type is not supported!");
        return;
    }
    MMU::CGenericRcPtr<BTI::ITypedWriter> message = m_port->createWriter();
    TCSI_ASSERT(message.get() != nullptr);
    message->writeString(*text);
    traceText(TCSI::kTraceInfo, "Send " + *text);
    // Released here: the link sends the message.
}

void CParameterController::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    sendParameterValue(message->getParameter());
}

template <class Event>
void CParameterController::queueOnce(std::atomic<bool>& queued)
{
    if (!queued.exchange(true)) {
        TCSI_ASSERT(send(new Event));
    }
}

void CParameterController::onConnectionFailed()
{
    queueOnce<evPACSerialProtokollConnectionFailed>(m_failedQueued);
}

void CParameterController::onReceived()
{
    queueOnce<evPACSerialProtokollReceived>(m_receivedQueued);
}

void CParameterController::onSent()
{
    queueOnce<evPACSerialProtokollSent>(m_sentQueued);
}

void CParameterController::onReceivedEvent()
{
    // Cleared before the port is drained: a command that comes after the last one taken queues
    // the next event.
    m_receivedQueued.store(false);
    handleCommands();
}

void CParameterController::onConnectionFailedEvent()
{
    m_failedQueued.store(false);
    registerAllParameters(false);
}

void CParameterController::onSentEvent()
{
    m_sentQueued.store(false);
}

} // namespace PAC

// NOTE 1: a command message comes from the PC, so one that is empty or ends before the fields
// of its code is not a programming error: it is traced and ignored, and nothing is done with the
// fields that could not be read.
//
// NOTE 2: the port calls back once per message: a PC that sends hundreds of commands in one burst
// makes hundreds of received callbacks, and their hundreds of answers as many sent callbacks,
// faster than the controller's thread takes the events. Each kind has a pool of a few events, so
// one event per callback ran the pools empty. None of the events carries anything: one received
// event takes every command that waits at the port, one failed event ends every subscription, a
// sent event needs nothing. So a callback queues its event only when none of its kind waits yet,
// and at most two of a kind exist at any time (one queued, one being handled).

/*
 * Builds the two protocol contexts, hands out ports from them and handles the control messages.
 * openPort and closePort search m_contexts for the context that serves a type and report the
 * change through announce, which stays silent until answerHello has set m_handshake. Creation runs
 * from the lower layer to the upper: "Main", the carrier port in it, then "Monitor" on top.
 */
#include "host_link/SPDS/CSerialProtokollMGR.h"

#include "host_link/SPDI/IProtokollPort.h"
#include "host_link/SPDS/CCommunicationChannelProtokollPort.h"
#include "host_link/SPDS/CProtokollPort.h"
#include "host_link/SPDS/CSpdCommunicationChannelContext.h"
#include "host_link/SPDS/SpdFrame.h"
#include "host_link/SPDS/SpdsTrace.h"
#include "io/IOPI/points/ICommunicationChannel.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/TCSI/assertionFailed.h"

#include <vector>

namespace SPDS {

CSerialProtokollMGR::CSerialProtokollMGR() : CBasicSubSystemMGR({"SPD", 12}, g_trace) {}

CSerialProtokollMGR::~CSerialProtokollMGR()
{
    SYMI::CManagerSingleton<SPDI::ISerialProtokollMGR>::clearInstanceIf(this);
    // The users' ports stay with them: what they write from now on goes nowhere.
    for (const auto& context : m_contexts) {
        context->cutOffPorts();
    }
    // Taken from the back, "Monitor" goes before "Main". It still uses m_carrierChannel, which is
    // therefore deleted only after this loop. A vector's clear() promises no such order.
    while (!m_contexts.empty()) {
        m_contexts.pop_back();
    }
    if (m_carrierChannel != nullptr) {
        TCSI_ASSERT(m_carrierPort != nullptr);
        m_carrierChannel.reset();
        // Not through closePort: m_contexts is empty by now, so its search would find no context
        // and its assertion would fail.
        delete m_carrierPort;
        m_carrierPort = nullptr;
    }
    delete m_controlPort;
    m_controlPort = nullptr;
}

void CSerialProtokollMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    if (!hasThread()) {
        registerAtThreadManager();
    }
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(registry != nullptr);
    IOPI::ICommunicationChannel* channel = IOPI::ICommunicationChannel::fromIOPoint(registry->getIOPoint(kChannelName));
    TCSI_ASSERT(channel != nullptr);

    m_contexts.push_back(std::make_unique<CSpdCommunicationChannelContext>(channel, "Main", getThread()));
    m_contexts.back()->addTypeRange(0, 79);
    m_contexts.back()->addTypeRange(89, 255);

    // Port and channel refer to each other: the channel is the port's callback, so it exists first
    // and gets the port through setPort. Both must be ready before "Monitor" is built, because a
    // context opens its channel during construction.
    m_carrierChannel = std::make_unique<CCommunicationChannelProtokollPort>();
    m_carrierPort = openPort(kCarrierType, m_carrierChannel.get());
    TCSI_ASSERT(m_carrierPort != nullptr);
    m_carrierChannel->setPort(m_carrierPort);

    m_contexts.push_back(
        std::make_unique<CSpdCommunicationChannelContext>(m_carrierChannel.get(), "Monitor", getThread()));
    m_contexts.back()->addTypeRange(80, 88);

    m_controlPort = openPort(kControlPort, this);
    TCSI_ASSERT(m_controlPort != nullptr);
}

SPDI::IProtokollPort* CSerialProtokollMGR::openPort(std::uint8_t type, SPDI::IProtokollCB* callback)
{
    for (const auto& context : m_contexts) {
        // A null port means that this context does not serve the type: for type 85 "Main" is
        // passed over and "Monitor" makes the port.
        if (std::unique_ptr<CProtokollPort> port = context->createPort(type, callback)) {
            announce(kPortOpened, type);
            return port.release();
        }
    }
    return nullptr;
}

void CSerialProtokollMGR::closePort(SPDI::IProtokollPort*& port)
{
    if (port == nullptr) {
        return;
    }
    auto* closing = dynamic_cast<CProtokollPort*>(port);
    TCSI_ASSERT(closing != nullptr);
    const std::uint8_t type = closing->getType();
    announce(kPortClosed, type);
    bool removed = false;
    for (const auto& context : m_contexts) {
        if (context->holdsType(type)) {
            context->removePort(closing);
            removed = true;
            break;
        }
    }
    TCSI_ASSERT(removed);
    delete closing;
    port = nullptr;
}

void CSerialProtokollMGR::onReceived()
{
    TCSI_ASSERT(m_controlPort != nullptr);
    std::unique_ptr<BTI::ITypedReader> message = m_controlPort->getNextMessage();
    TCSI_ASSERT(message != nullptr);
    std::uint32_t value = 0;
    message->readULong(value);
    if (!message->isOk()) {
        if (g_trace.isEnabled(TCSI::kTraceError)) {
            g_trace.line(TCSI::kTraceError, "Control message without a value ignored");
        }
        return;
    }
    switch (value) {
    case kHello:
        answerHello();
        break;
    case kEcho:
        sendControl({kEcho});
        break;
    case kIgnored:
        break;
    default:
        if (g_trace.isEnabled(TCSI::kTraceError)) {
            g_trace.line(TCSI::kTraceError, "Unknown control value ignored: ", value);
        }
        break;
    }
}

void CSerialProtokollMGR::answerHello()
{
    // The flag stays set for the rest of the run, also across reconnections.
    m_handshake.store(true);
    // Listed after the flag is set: a port opened meanwhile on another thread is then announced,
    // listed or both. In the other order, one opened between the listing and the store would be in
    // neither.
    std::vector<std::uint8_t> types;
    for (const auto& context : m_contexts) {
        context->collectOpenTypes(types);
    }
    for (std::uint8_t type : types) {
        sendControl({kPortOpened, type});
    }
}

void CSerialProtokollMGR::announce(std::uint32_t change, std::uint8_t type)
{
    // Changes before the hello are dropped, not queued: a port opened and closed again by then is
    // not reported, while one still open appears in the list of answerHello.
    if (!m_handshake.load() || m_controlPort == nullptr) {
        return;
    }
    sendControl({change, type});
}

void CSerialProtokollMGR::sendControl(std::initializer_list<std::uint32_t> values)
{
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = m_controlPort->createWriter();
    TCSI_ASSERT(writer.get() != nullptr);
    for (std::uint32_t value : values) {
        writer->writeULong(value);
    }
    // Dropping the writer sends the message.
}

} // namespace SPDS

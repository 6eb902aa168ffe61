#include "host_link/SPDS/CSpdCommunicationChannelReceiver.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "host_link/SPDI/IProtokollCB.h"
#include "host_link/SPDS/CProtokollPort.h"
#include "host_link/SPDS/CSpdCommunicationChannelContext.h"
#include "host_link/SPDS/SpdsEvents.h"
#include "host_link/SPDS/SpdsTrace.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SPDS {

namespace {

using Receiver = CSpdCommunicationChannelReceiver;

constexpr std::int32_t kFrameTimeoutId = 1;

} // namespace

// The root: entering it enters started.
class CSpdCommunicationChannelReceiver_ROOT : public FWK::CRootState {};

class CSpdCommunicationChannelReceiver_started : public FWK::COrState<Receiver> {
public:
    CSpdCommunicationChannelReceiver_started(Receiver* owner, CSpdCommunicationChannelReceiver_ROOT* root)
        : COrState(owner, root, {&Receiver::onStarted, nullptr, nullptr})
    {
        root->setDefault(this);
    }
};

class CSpdCommunicationChannelReceiver_disconnected : public FWK::CLeaf<Receiver> {
public:
    CSpdCommunicationChannelReceiver_disconnected(Receiver* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&Receiver::onDisconnected, nullptr, nullptr})
    {
    }
};

class CSpdCommunicationChannelReceiver_connected : public FWK::COrState<Receiver> {
public:
    CSpdCommunicationChannelReceiver_connected(Receiver* owner, FwState* parent)
        : COrState(owner, parent, {&Receiver::onConnected, nullptr, nullptr})
    {
    }
};

class CSpdCommunicationChannelReceiver_receiveHeader : public FWK::CLeaf<Receiver> {
public:
    CSpdCommunicationChannelReceiver_receiveHeader(Receiver* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&Receiver::onReceiveHeader, &Receiver::enterReceiveHeader, nullptr})
    {
    }
};

class CSpdCommunicationChannelReceiver_receiveData : public FWK::CLeaf<Receiver> {
public:
    CSpdCommunicationChannelReceiver_receiveData(Receiver* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&Receiver::onReceiveData, nullptr, nullptr})
    {
    }
};

class CSpdCommunicationChannelReceiver_disconnecting : public FWK::CLeaf<Receiver> {
public:
    CSpdCommunicationChannelReceiver_disconnecting(Receiver* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&Receiver::onDisconnecting, &Receiver::enterDisconnecting, nullptr})
    {
    }
};

CSpdCommunicationChannelReceiver::CSpdCommunicationChannelReceiver(CSpdCommunicationChannelContext& context,
                                                                   FwThread* thread)
    : FwReactive(thread), m_context(context), m_root(std::make_unique<CSpdCommunicationChannelReceiver_ROOT>()),
      m_started(std::make_unique<CSpdCommunicationChannelReceiver_started>(this, m_root.get()))
{
    FwComponentState* root = m_root.get();
    m_disconnected = std::make_unique<CSpdCommunicationChannelReceiver_disconnected>(this, m_started.get(), root);
    m_connected = std::make_unique<CSpdCommunicationChannelReceiver_connected>(this, m_started.get());
    m_receiveHeader = std::make_unique<CSpdCommunicationChannelReceiver_receiveHeader>(this, m_connected.get(), root);
    m_receiveData = std::make_unique<CSpdCommunicationChannelReceiver_receiveData>(this, m_connected.get(), root);
    m_disconnecting = std::make_unique<CSpdCommunicationChannelReceiver_disconnecting>(this, m_connected.get(), root);
    m_started->setDefault(m_disconnected.get());
    m_connected->setDefault(m_receiveHeader.get());
    setRootState(root);
}

CSpdCommunicationChannelReceiver::~CSpdCommunicationChannelReceiver()
{
    setRootState(nullptr);
}

void CSpdCommunicationChannelReceiver::onCommunicationChannelConnected()
{
    trigger(kTriggerCommunicationChannelConnected, 0);
}

void CSpdCommunicationChannelReceiver::onCommunicationChannelDisconnected()
{
    trigger(kTriggerCommunicationChannelDisconnected, 0);
}

void CSpdCommunicationChannelReceiver::onCommunicationChannelReceived(std::int32_t count)
{
    trigger(kTriggerCommunicationChannelTransferred, count);
}

void CSpdCommunicationChannelReceiver::trigger(std::int32_t id, std::int32_t count)
{
    CSpdCountEvent event(id, count);
    consumeTrigger(&event);
}

bool CSpdCommunicationChannelReceiver::processHeader(std::int32_t count)
{
    m_payloadLength = 0;
    const std::uint8_t type = m_header[kFrameTypeOffset];
    std::uint32_t length = 0;
    for (std::uint32_t i = 0; i < 4; ++i) {
        length |= static_cast<std::uint32_t>(m_header[kFrameLengthOffset + i]) << (8 * i);
    }
    if (count != static_cast<std::int32_t>(kFrameHeaderSize)) {
        reportTransmissionError("Frame header cut short: bytes ", static_cast<std::uint32_t>(count));
        return true;
    }
    if (length == 0) {
        reportTransmissionError("Frame without payload ignored: port ", type);
        return true;
    }
    // See NOTE 1.
    if (length > maxFrameSize(type)) {
        traceError("Frame payload beyond the frame limit: bytes ", length, ", closing the connection");
        return false;
    }
    // A payload that the channel holds already completes at once and needs no time; otherwise the
    // frame's time runs from here, unless it runs from the header's first byte already. See NOTE 4.
    if (!m_frameBegun && m_context.getReadyBytes() < length) {
        beginFrame();
    }
    // The buffer is reused from frame to frame and not cleared: the receive fills the announced
    // length, and only a payload received whole is delivered.
    m_payloadLength = length;
    m_context.receive(m_payload.data(), length);
    return true;
}

void CSpdCommunicationChannelReceiver::reportTransmissionError(const char* what, std::uint32_t value)
{
    traceError(what, value, "");
    TCSI_ASSERT(send(new evSPDCommunicationChannelTransmissionError));
}

void CSpdCommunicationChannelReceiver::traceError(const char* what, std::uint32_t value, const char* more)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, what, value, more, " on context ", m_context.getName());
    }
}

void CSpdCommunicationChannelReceiver::beginFrame()
{
    m_frameBegun = true;
    getThread()->scheduleTimeout(kFrameTimeoutMs, kFrameTimeoutId, this);
}

void CSpdCommunicationChannelReceiver::endFrame()
{
    if (m_frameBegun) {
        m_frameBegun = false;
        getThread()->unscheduleTimeout(kFrameTimeoutId, this);
    }
}

void CSpdCommunicationChannelReceiver::deliverFrame()
{
    if (m_payloadLength == 0) {
        return;
    }
    std::lock_guard lock(getTableMutex());
    if (CProtokollPort* port = findPort(m_header[kFrameTypeOffset])) {
        port->addFrame(m_header[kFrameLastFlagOffset] != 0, m_payload.data(), m_payloadLength);
    }
    m_payloadLength = 0;
}

void CSpdCommunicationChannelReceiver::tellConnectionLost()
{
    std::lock_guard lock(getTableMutex());
    for (const auto& [type, port] : getPorts()) {
        port->dropMessageUnderAssembly();
        port->getCallback()->onConnectionLost();
    }
}

std::int32_t CSpdCommunicationChannelReceiver::onStarted(std::int32_t eventId)
{
    switch (eventId) {
    case kTriggerCommunicationChannelConnected:
    case kTriggerCommunicationChannelDisconnected:
    case kTriggerCommunicationChannelTransferred:
        // No state expects it: the channel broke its contract.
        TCSI_ASSERT(false);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSpdCommunicationChannelReceiver::onDisconnected(std::int32_t eventId)
{
    if (eventId != kTriggerCommunicationChannelConnected) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_connected.get());
    return kConsumed;
}

std::int32_t CSpdCommunicationChannelReceiver::onConnected(std::int32_t eventId)
{
    if (eventId == FwEvent::kTimeoutEventId) {
        if (static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() != kFrameTimeoutId) {
            return kNotConsumed;
        }
        // See NOTE 3.
        traceError("Frame not complete within ", static_cast<std::uint32_t>(kFrameTimeoutMs),
                   " ms of its first byte, closing the connection");
        FWK::changeState(m_root.get(), m_disconnecting.get());
        return kConsumed;
    }
    if (eventId != kTriggerCommunicationChannelDisconnected) {
        return kNotConsumed;
    }
    endFrame();
    m_payloadLength = 0;
    tellConnectionLost();
    FWK::changeState(m_root.get(), m_disconnected.get());
    return kConsumed;
}

void CSpdCommunicationChannelReceiver::enterReceiveHeader()
{
    endFrame();
    m_header.fill(0);
    // A header that the channel holds already is taken whole; otherwise the first byte alone, and
    // the frame's time runs from it. See NOTE 3 and NOTE 4.
    m_headerWhole = m_context.getReadyBytes() >= kFrameHeaderSize;
    m_context.receive(m_header.data(), m_headerWhole ? kFrameHeaderSize : 1);
}

std::int32_t CSpdCommunicationChannelReceiver::onReceiveHeader(std::int32_t eventId)
{
    if (eventId != kTriggerCommunicationChannelTransferred) {
        return kNotConsumed;
    }
    std::int32_t count = static_cast<CSpdCountEvent*>(getCurrentEvent())->getCount();
    if (!m_headerWhole && !m_frameBegun && count == 1) {
        beginFrame();
        m_context.receive(m_header.data() + 1, kFrameHeaderSize - 1);
        return kConsumed;
    }
    if (m_frameBegun) {
        ++count;
    }
    if (processHeader(count)) {
        FWK::changeState(m_root.get(), m_receiveData.get());
    } else {
        FWK::changeState(m_root.get(), m_disconnecting.get());
    }
    return kConsumed;
}

std::int32_t CSpdCommunicationChannelReceiver::onReceiveData(std::int32_t eventId)
{
    switch (eventId) {
    case kTriggerCommunicationChannelTransferred: {
        // See NOTE 2.
        const std::int32_t count = static_cast<CSpdCountEvent*>(getCurrentEvent())->getCount();
        if (m_payloadLength != 0 && count != static_cast<std::int32_t>(m_payloadLength)) {
            m_payloadLength = 0;
            reportTransmissionError("Frame payload cut short: bytes ", static_cast<std::uint32_t>(count));
            return kConsumed;
        }
        deliverFrame();
        FWK::changeState(m_root.get(), m_receiveHeader.get());
        return kConsumed;
    }
    case kEvSPDCommunicationChannelTransmissionError:
        FWK::changeState(m_root.get(), m_receiveHeader.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CSpdCommunicationChannelReceiver::enterDisconnecting()
{
    endFrame();
    m_payloadLength = 0;
    // A close that the channel refuses was made by a failure of the other direction; its
    // disconnection is on its way as well.
    m_context.disable();
}

std::int32_t CSpdCommunicationChannelReceiver::onDisconnecting(std::int32_t eventId)
{
    // What the channel completed before it was closed, and a transmission error reported before,
    // are of a stream that is given up. The disconnection goes on to the connected state.
    switch (eventId) {
    case kTriggerCommunicationChannelTransferred:
    case kEvSPDCommunicationChannelTransmissionError:
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

} // namespace SPDS

// NOTE 1: a header announces any length up to 4 GiB, and the payload buffer is made before the
// payload arrives; a length beyond the frame limit of the type (1893 bytes, 1900 for the carrier)
// is refused, so that no peer can make the machine allocate more than one frame. The limit is the
// whole frame's, a few bytes more than any payload the machine itself sends, so a peer that cuts
// its frames a header too long is still understood. Such a header is garbage (bytes that are no
// frame, or a peer that lost count): the stream has no mark from which the next frame could be
// found, and reading on would take payload bytes for headers, one error after another. So the
// connection is closed; the peer connects again and starts with a fresh stream. On the "Monitor"
// context the close drops the rest of the carrier message, and the next one starts afresh.
//
// NOTE 2: a channel delivers exactly the bytes asked for, but the carrier channel of the "Monitor"
// context ends a receive early when the carrier message it reads from holds fewer bytes. Such a
// payload is no frame: it is dropped as a transmission error, whose event leads back to the header.
//
// NOTE 3: a peer that stops inside a frame, a header begun or a payload announced, would hold the
// connection for ever (and with it the link, which serves one PC at a time), since a receive ends
// only when its bytes are there. So the header's first byte is received on its own, and from it
// the frame has kFrameTimeoutMs of the framework's time to arrive whole; otherwise the connection
// is closed. Waiting for the first byte has no bound: a PC may stay connected and quiet.
//
// NOTE 4: while a PC sends a long message, the channel holds the next frames already when the
// receiver asks for them. Then the header is taken in one receive, not two, and a payload that is
// all there needs no time-out, which would be set and cancelled at once: a frame costs two
// receives and nothing else. Whatever has to be waited for is timed as in NOTE 3, from the first
// byte that was not there yet, at the latest from the request of the payload.

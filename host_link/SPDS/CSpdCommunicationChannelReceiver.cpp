#include "host_link/SPDS/CSpdCommunicationChannelReceiver.h"

#include "framework/statecharts/FwStateMachine.h"
#include "host_link/SPDI/IProtokollCB.h"
#include "host_link/SPDS/CProtokollPort.h"
#include "host_link/SPDS/CSpdCommunicationChannelContext.h"
#include "host_link/SPDS/SpdsEvents.h"
#include "host_link/SPDS/SpdsTrace.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SPDS {

namespace {

using Receiver = CSpdCommunicationChannelReceiver;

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

CSpdCommunicationChannelReceiver::CSpdCommunicationChannelReceiver(CSpdCommunicationChannelContext& context,
                                                                   FwThread* thread)
    : FwReactive(thread),
      m_context(context),
      m_root(std::make_unique<CSpdCommunicationChannelReceiver_ROOT>()),
      m_started(std::make_unique<CSpdCommunicationChannelReceiver_started>(this, m_root.get()))
{
    FwComponentState* root = m_root.get();
    m_disconnected = std::make_unique<CSpdCommunicationChannelReceiver_disconnected>(this, m_started.get(), root);
    m_connected = std::make_unique<CSpdCommunicationChannelReceiver_connected>(this, m_started.get());
    m_receiveHeader = std::make_unique<CSpdCommunicationChannelReceiver_receiveHeader>(this, m_connected.get(), root);
    m_receiveData = std::make_unique<CSpdCommunicationChannelReceiver_receiveData>(this, m_connected.get(), root);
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

void CSpdCommunicationChannelReceiver::goTo(FwState* target)
{
    FWK::changeState(m_root.get(), target);
}

void CSpdCommunicationChannelReceiver::processHeader(std::int32_t count)
{
    m_payload.clear();
    const std::uint8_t type = m_header[kFrameTypeOffset];
    std::uint32_t length = 0;
    for (std::uint32_t i = 0; i < 4; ++i) {
        length |= static_cast<std::uint32_t>(m_header[kFrameLengthOffset + i]) << (8 * i);
    }
    if (count != static_cast<std::int32_t>(kFrameHeaderSize)) {
        reportTransmissionError("Frame header cut short: bytes ", static_cast<std::uint32_t>(count));
        return;
    }
    if (length == 0) {
        reportTransmissionError("Frame without payload ignored: port ", type);
        return;
    }
    // See NOTE 1.
    if (length > maxFrameSize(type)) {
        reportTransmissionError("Frame payload beyond the frame limit: bytes ", length);
        return;
    }
    m_payload.assign(length, '\0');
    m_context.receive(m_payload.data(), length);
}

void CSpdCommunicationChannelReceiver::reportTransmissionError(const char* what, std::uint32_t value)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault)
            ->writeCString(what)
            .writeULong(value)
            .writeCString(" on context ")
            .writeString(m_context.getName());
    }
    TCSI_ASSERT(send(new evSPDCommunicationChannelTransmissionError));
}

void CSpdCommunicationChannelReceiver::deliverFrame()
{
    if (m_payload.empty()) {
        return;
    }
    std::lock_guard lock(getTableMutex());
    if (CProtokollPort* port = findPort(m_header[kFrameTypeOffset])) {
        port->addFrame(m_header[kFrameLastFlagOffset] != 0, m_payload.data(), m_payload.size());
    }
    m_payload.clear();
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
    goTo(m_connected.get());
    return kConsumed;
}

std::int32_t CSpdCommunicationChannelReceiver::onConnected(std::int32_t eventId)
{
    if (eventId != kTriggerCommunicationChannelDisconnected) {
        return kNotConsumed;
    }
    m_payload.clear();
    tellConnectionLost();
    goTo(m_disconnected.get());
    return kConsumed;
}

void CSpdCommunicationChannelReceiver::enterReceiveHeader()
{
    m_header.fill(0);
    m_context.receive(m_header.data(), kFrameHeaderSize);
}

std::int32_t CSpdCommunicationChannelReceiver::onReceiveHeader(std::int32_t eventId)
{
    if (eventId != kTriggerCommunicationChannelTransferred) {
        return kNotConsumed;
    }
    processHeader(static_cast<CSpdCountEvent*>(getCurrentEvent())->getCount());
    goTo(m_receiveData.get());
    return kConsumed;
}

std::int32_t CSpdCommunicationChannelReceiver::onReceiveData(std::int32_t eventId)
{
    switch (eventId) {
    case kTriggerCommunicationChannelTransferred: {
        // See NOTE 2.
        const std::int32_t count = static_cast<CSpdCountEvent*>(getCurrentEvent())->getCount();
        if (!m_payload.empty() && count != static_cast<std::int32_t>(m_payload.size())) {
            m_payload.clear();
            reportTransmissionError("Frame payload cut short: bytes ", static_cast<std::uint32_t>(count));
            return kConsumed;
        }
        deliverFrame();
        goTo(m_receiveHeader.get());
        return kConsumed;
    }
    case kEvSPDCommunicationChannelTransmissionError:
        goTo(m_receiveHeader.get());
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
// its frames a header too long is still understood. The payload that follows such a header is
// read as the next header, as after every transmission error.
//
// NOTE 2: a channel delivers exactly the bytes asked for, but the carrier channel of the "Monitor"
// context ends a receive early when the carrier message it reads from holds fewer bytes. Such a
// payload is no frame: it is dropped as a transmission error, whose event leads back to the header.

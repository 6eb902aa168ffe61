#include "host_link/SPDS/CCommunicationChannelProtokollPort.h"

#include "framework/BTI/CMutexGuard.h"
#include "host_link/SPDI/IProtokollPort.h"
#include "host_link/SPDS/CSpdReader.h"
#include "host_link/SPDS/SpdsTrace.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace SPDS {

CCommunicationChannelProtokollPort::CCommunicationChannelProtokollPort() = default;

CCommunicationChannelProtokollPort::~CCommunicationChannelProtokollPort() = default;

void CCommunicationChannelProtokollPort::setPort(SPDI::IProtokollPort* port)
{
    BTI::CMutexGuard guard(getMutex());
    TCSI_ASSERT(port != nullptr);
    TCSI_ASSERT(m_port == nullptr);
    m_port = port;
}

void CCommunicationChannelProtokollPort::doOpen()
{
    TCSI_ASSERT(m_port != nullptr);
    notifyConnected();
}

void CCommunicationChannelProtokollPort::doClose()
{
    m_receiveBuffer = nullptr;
    m_receiveLength = 0;
    // The next opening reads from the start of the next carrier message: see NOTE 3.
    m_reading.reset();
    for (Unconfirmed& send : m_unconfirmed) {
        send.stale = true;
    }
    notifyDisconnected();
}

void CCommunicationChannelProtokollPort::doReceive(void* buffer, std::uint32_t length)
{
    TCSI_ASSERT(buffer != nullptr);
    TCSI_ASSERT(length > 0);
    TCSI_ASSERT(m_receiveBuffer == nullptr);
    m_receiveBuffer = static_cast<char*>(buffer);
    m_receiveLength = length;
    tryDeliver();
}

void CCommunicationChannelProtokollPort::doSend(const void* data, std::uint32_t length)
{
    TCSI_ASSERT(length > 0);
    TCSI_ASSERT(data != nullptr);
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = m_port->createWriter();
    TCSI_ASSERT(writer.get() != nullptr);
    const std::int32_t before = writer->getCurrentPos();
    writer->writeBlock(static_cast<const char*>(data), static_cast<std::int32_t>(length));
    TCSI_ASSERT(writer->getCurrentPos() - before == static_cast<std::int32_t>(length));
    m_unconfirmed.push_back({length, false});
    // Dropping the writer sends its bytes as one carrier message.
}

void CCommunicationChannelProtokollPort::tryDeliver()
{
    if (m_reading == nullptr) {
        m_reading = m_port->getNextMessage();
        if (m_reading != nullptr) {
            auto* reader = dynamic_cast<CSpdReader*>(m_reading.get());
            TCSI_ASSERT(reader != nullptr);
            m_readingSize = static_cast<std::int32_t>(reader->getSize());
        }
    }
    if (m_receiveBuffer == nullptr || m_reading == nullptr) {
        return;
    }
    const std::int32_t left = m_readingSize - m_reading->getCurrentPos();
    const std::int32_t wanted = static_cast<std::int32_t>(m_receiveLength);
    const std::int32_t count = m_reading->readBlock(m_receiveBuffer, std::min(wanted, left));
    m_receiveBuffer = nullptr;
    m_receiveLength = 0;
    if (count < wanted) {
        // See NOTE 1.
        if (g_trace.isEnabled(TCSI::kTraceError)) {
            g_trace.line(TCSI::kTraceError, "Carrier message too short for the Monitor frame: bytes ", count, " of ",
                         wanted);
        }
        m_reading.reset();
        notifyTransmissionError();
    } else if (m_reading->getCurrentPos() >= m_readingSize) {
        m_reading.reset();
    }
    notifyReceived(count);
}

void CCommunicationChannelProtokollPort::confirmOldest()
{
    BTI::CMutexGuard guard(getMutex());
    TCSI_ASSERT(!m_unconfirmed.empty());
    const Unconfirmed oldest = m_unconfirmed.front();
    m_unconfirmed.pop_front();
    if (!oldest.stale) {
        notifySent(static_cast<int>(oldest.length));
    }
}

void CCommunicationChannelProtokollPort::onReceived()
{
    BTI::CMutexGuard guard(getMutex());
    tryDeliver();
}

void CCommunicationChannelProtokollPort::onSent()
{
    confirmOldest();
}

void CCommunicationChannelProtokollPort::onConnectionFailed()
{
    // See NOTE 2.
    confirmOldest();
}

} // namespace SPDS

// NOTE 1: the PC wraps whole "Monitor" frames into its carrier messages, so a carrier message that
// ends inside a frame is the PC's fault, not the machine's. It is reported to the "Monitor"
// context as a transmission error, and the receive ends with the bytes there were; the "Monitor"
// receiver drops a short header or payload as a transmission error of its own and reads the next
// header, which the next carrier message begins with. The rest of the message is dropped.
//
// NOTE 2: a carrier message fails when no PC is connected or the connection ends before it left.
// The "Monitor" context runs on regardless of the PC: as on a serial line with nobody at the other
// end, the frame is gone and its send is complete. Reporting nothing would hold the "Monitor"
// sender until its time-out, 10 s for every frame while no PC listens.
//
// NOTE 3: the "Monitor" receiver closes its channel when it finds a header that cannot be valid
// or a frame that does not come whole. What is left of the carrier message it was reading is of
// the same broken stream; the next carrier message begins with a frame, so reading resumes there.

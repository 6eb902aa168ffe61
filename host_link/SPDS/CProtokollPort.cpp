#include "host_link/SPDS/CProtokollPort.h"

#include "host_link/SPDI/IProtokollCB.h"
#include "host_link/SPDS/CSpdPortSender.h"
#include "host_link/SPDS/CSpdReader.h"
#include "host_link/SPDS/CSpdWriter.h"
#include "host_link/SPDS/SpdsTrace.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SPDS {

namespace {

void traceTooLong(std::uint8_t type)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault)
            ->writeCString("Message too long, dropped: port ")
            .writeULong(type)
            .writeCString(", more than ")
            .writeULong(static_cast<std::uint32_t>(CProtokollPort::kMaxMessageSize))
            .writeCString(" bytes");
    }
}

} // namespace

CProtokollPort::CProtokollPort(std::uint8_t type, SPDI::IProtokollCB* callback, CSpdSender& sender)
    : IProtokollPort(type, callback), m_sender(std::make_shared<CSpdPortSender>(sender))
{
}

CProtokollPort::~CProtokollPort() = default;

MMU::CGenericRcPtr<BTI::ITypedWriter> CProtokollPort::createWriter()
{
    return MMU::CGenericRcPtr<BTI::ITypedWriter>(new CSpdWriter(getType(), m_sender, getCallback()));
}

std::unique_ptr<BTI::ITypedReader> CProtokollPort::getNextMessage()
{
    std::lock_guard lock(m_mutex);
    if (m_messages.empty()) {
        return nullptr;
    }
    std::unique_ptr<BTI::ITypedReader> message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}

void CProtokollPort::addFrame(bool lastFrame, const void* payload, std::size_t length)
{
    bool complete = false;
    bool tooLong = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_skipping) {
            m_skipping = !lastFrame;
            return;
        }
        const std::size_t assembled = m_assembly != nullptr ? m_assembly->getSize() : 0;
        if (length > kMaxMessageSize - assembled) {
            m_assembly.reset();
            m_skipping = !lastFrame;
            tooLong = true;
        } else if (m_assembly == nullptr) {
            m_assembly = std::make_unique<CSpdReader>(payload, length);
        } else {
            m_assembly->append(payload, length);
        }
        if (lastFrame && m_assembly != nullptr) {
            m_messages.push_back(std::move(m_assembly));
            complete = true;
        }
    }
    if (tooLong) {
        traceTooLong(getType());
    }
    if (complete) {
        getCallback()->onReceived();
    }
}

void CProtokollPort::dropMessageUnderAssembly()
{
    std::lock_guard lock(m_mutex);
    m_assembly.reset();
    m_skipping = false;
}

void CProtokollPort::cutOff()
{
    m_sender->cutOff();
}

} // namespace SPDS

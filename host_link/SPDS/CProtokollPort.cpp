#include "host_link/SPDS/CProtokollPort.h"

#include "host_link/SPDI/IProtokollCB.h"
#include "host_link/SPDS/CSpdPortSender.h"
#include "host_link/SPDS/CSpdReader.h"
#include "host_link/SPDS/CSpdWriter.h"
#include "host_link/SPDS/SpdsTrace.h"
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace SPDS {

namespace {

// Bytes of the messages under assembly on every port of the process.
std::atomic<std::size_t> g_assembledBytes{0};

void traceDropped(std::uint8_t type, const char* bound, std::size_t limit)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault)
            ->writeCString("Message too long, dropped: port ")
            .writeULong(type)
            .writeCString(bound)
            .writeULong(static_cast<std::uint32_t>(limit))
            .writeCString(" bytes");
    }
}

} // namespace

CProtokollPort::CProtokollPort(std::uint8_t type, SPDI::IProtokollCB* callback, CSpdSender& sender)
    : IProtokollPort(type, callback), m_sender(std::make_shared<CSpdPortSender>(sender))
{
}

CProtokollPort::~CProtokollPort()
{
    std::lock_guard lock(m_mutex);
    releaseAssembly();
}

std::size_t CProtokollPort::getAssembledBytes()
{
    return g_assembledBytes.load();
}

void CProtokollPort::releaseAssembly()
{
    if (m_assembly != nullptr) {
        g_assembledBytes.fetch_sub(m_assembly->getSize());
        m_assembly.reset();
    }
}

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
    const char* dropped = nullptr;
    std::size_t limit = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_skipping) {
            m_skipping = !lastFrame;
            return;
        }
        const std::size_t assembled = m_assembly != nullptr ? m_assembly->getSize() : 0;
        if (length > kMaxMessageSize - assembled) {
            dropped = ", more than ";
            limit = kMaxMessageSize;
        } else if (g_assembledBytes.fetch_add(length) > kMaxAssembledBytes - length) {
            g_assembledBytes.fetch_sub(length);
            dropped = ", messages under assembly on all ports together more than ";
            limit = kMaxAssembledBytes;
        }
        if (dropped != nullptr) {
            releaseAssembly();
            m_skipping = !lastFrame;
        } else if (m_assembly == nullptr) {
            m_assembly = std::make_unique<CSpdReader>(payload, length, kMaxMessageSize);
        } else {
            m_assembly->append(payload, length);
        }
        if (lastFrame && m_assembly != nullptr) {
            g_assembledBytes.fetch_sub(m_assembly->getSize());
            m_messages.push_back(std::move(m_assembly));
            complete = true;
        }
    }
    if (dropped != nullptr) {
        traceDropped(getType(), dropped, limit);
    }
    if (complete) {
        getCallback()->onReceived();
    }
}

void CProtokollPort::dropMessageUnderAssembly()
{
    std::lock_guard lock(m_mutex);
    releaseAssembly();
    m_skipping = false;
}

void CProtokollPort::cutOff()
{
    m_sender->cutOff();
}

} // namespace SPDS

/*
 * Joins the frames of one port type into messages, queues them within byte bounds and hands them
 * to the port's user. addFrame does the joining and passes a complete message to queueMessage, and
 * getNextMessage takes it out again. Two process-wide counters mirror what all ports hold, so
 * every path that adds bytes has a matching one that subtracts them. Decisions are made under the
 * port's lock and only noted in locals; traces and the user's callback follow once it is released.
 */
#include "host_link/SPDS/CProtokollPort.h"

#include "host_link/SPDI/IProtokollCB.h"
#include "host_link/SPDS/CSpdCallbackGate.h"
#include "host_link/SPDS/CSpdPortSender.h"
#include "host_link/SPDS/CSpdReader.h"
#include "host_link/SPDS/CSpdWriter.h"
#include "host_link/SPDS/SpdsTrace.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace SPDS {

namespace {

// Bytes of the messages under assembly on every port of the process.
std::atomic<std::size_t> g_assembledBytes{0};
// Bytes of the complete messages waiting on every port of the process, counted as for the bound.
std::atomic<std::size_t> g_queuedBytes{0};

void traceDropped(std::uint8_t type, const char* bound, std::size_t limit)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, "Message too long, dropped: port ", static_cast<std::uint32_t>(type), bound,
                     static_cast<std::uint32_t>(limit), " bytes");
    }
}

void traceRefused(std::uint8_t type, const char* bound, std::size_t limit)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, "Messages from the PC dropped: port ", static_cast<std::uint32_t>(type), bound,
                     static_cast<std::uint32_t>(limit), " bytes wait to be taken");
    }
}

void traceBurstEnded(std::uint8_t type, std::uint64_t refused)
{
    if (g_trace.isEnabled(TCSI::kTraceWarning)) {
        g_trace.line(TCSI::kTraceWarning, "Messages from the PC no longer dropped: port ",
                     static_cast<std::uint32_t>(type), ": dropped ", static_cast<std::uint32_t>(refused));
    }
}

// The bytes a waiting message counts against the bounds: its buffer and its bookkeeping.
std::size_t queuedSizeOf(const CSpdReader& message)
{
    // Has to give the same result when a message is queued and when it is taken, or the counters
    // drift; addFrame therefore trims the buffer before queueing.
    return message.getCapacity() + CProtokollPort::kQueuedBytesPerMessage;
}

} // namespace

CProtokollPort::CProtokollPort(std::uint8_t type, SPDI::IProtokollCB* callback, CSpdSender& sender)
    : IProtokollPort(type, callback), m_sender(std::make_shared<CSpdPortSender>(sender)),
      m_callbackGate(std::make_shared<CSpdCallbackGate>(callback))
{
}

CProtokollPort::~CProtokollPort()
{
    // Messages of the port may still wait in the sender; their outcome now concerns nobody.
    m_callbackGate->close();
    std::lock_guard lock(m_mutex);
    releaseAssembly();
    // The messages still queued are freed with the members, so their share of the process-wide
    // count is given back here.
    g_queuedBytes.fetch_sub(m_queuedBytes);
}

std::size_t CProtokollPort::getAssembledBytes()
{
    return g_assembledBytes.load();
}

std::size_t CProtokollPort::getQueuedBytesAll()
{
    return g_queuedBytes.load();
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
    // The writer gets the shared sender and gate, not the port, so cutOff and the gate's closing
    // also reach writers handed out earlier.
    return MMU::CGenericRcPtr<BTI::ITypedWriter>(new CSpdWriter(getType(), m_sender, m_callbackGate));
}

std::unique_ptr<BTI::ITypedReader> CProtokollPort::getNextMessage()
{
    std::unique_ptr<CSpdReader> message;
    std::uint64_t burst = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_messages.empty()) {
            return nullptr;
        }
        message = std::move(m_messages.front());
        m_messages.pop_front();
        const std::size_t size = queuedSizeOf(*message);
        m_queuedBytes -= size;
        g_queuedBytes.fetch_sub(size);
        // Taking a message lowers the waiting bytes, which may end a burst of refusals.
        burst = endBurst();
    }
    if (burst != 0) {
        traceBurstEnded(getType(), burst);
    }
    return message;
}

bool CProtokollPort::queueMessage(std::unique_ptr<CSpdReader> message, const char*& refusedFor, std::size_t& limit)
{
    const std::size_t size = queuedSizeOf(*message);
    // An empty queue skips the port's own bound. One longest message may thus hold 4325376 bytes
    // against a bound of 1048576; the min then makes the room left 0 instead of letting the
    // unsigned subtraction wrap.
    if (!m_messages.empty() && size > kMaxQueuedBytes - std::min(m_queuedBytes, kMaxQueuedBytes)) {
        refusedFor = ", more than ";
        // Reserves first and checks afterwards, so that two ports cannot both claim the same last
        // bytes. fetch_add returns the count before the addition, hence the comparison with the
        // bound less size; a refusal takes the reservation back.
        limit = kMaxQueuedBytes;
    } else if (g_queuedBytes.fetch_add(size) > kMaxQueuedBytesAll - size) {
        g_queuedBytes.fetch_sub(size);
        refusedFor = ", messages waiting on all ports together more than ";
        limit = kMaxQueuedBytesAll;
    } else {
        m_queuedBytes += size;
        m_messages.push_back(std::move(message));
        return true;
    }
    ++m_refusedCount;
    if (m_refusedInBurst++ != 0) {
        refusedFor = nullptr; // traced at the burst's first
    }
    return false;
}

std::uint64_t CProtokollPort::endBurst()
{
    // Waiting for half the bound (524288 bytes) keeps a queue that hovers at its limit from
    // tracing a new burst for each message.
    if (m_refusedInBurst == 0 || m_queuedBytes > kMaxQueuedBytes / 2) {
        return 0;
    }
    return std::exchange(m_refusedInBurst, 0);
}

void CProtokollPort::addFrame(bool lastFrame, const void* payload, std::size_t length)
{
    bool complete = false;
    const char* dropped = nullptr;
    std::size_t limit = 0;
    const char* refusedFor = nullptr;
    std::size_t refusedLimit = 0;
    std::uint64_t burst = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_skipping) {
            // The last frame of the dropped message still belongs to it; joining resumes with the
            // frame after.
            m_skipping = !lastFrame;
            return;
        }
        const std::size_t assembled = m_assembly != nullptr ? m_assembly->getSize() : 0;
        // Written as a subtraction so that no sum can overflow: with 4325000 bytes assembled, a
        // frame of 376 still fits and one of 377 drops the message. It also keeps length small
        // enough for the subtraction in the next test.
        if (length > kMaxMessageSize - assembled) {
            dropped = ", more than ";
            limit = kMaxMessageSize;
        } else if (g_assembledBytes.fetch_add(length) > kMaxAssembledBytes - length) {
            g_assembledBytes.fetch_sub(length);
            dropped = ", messages under assembly on all ports together more than ";
            limit = kMaxAssembledBytes;
        }
        if (dropped != nullptr) {
            // Gives back the earlier frames' bytes; this frame's were never added or have just
            // been subtracted. If this is already the last frame, there is nothing left to skip.
            releaseAssembly();
            m_skipping = !lastFrame;
        } else if (m_assembly == nullptr) {
            m_assembly = std::make_unique<CSpdReader>(payload, length, kMaxMessageSize);
        } else {
            m_assembly->append(payload, length);
        }
        if (lastFrame && m_assembly != nullptr) {
            // The bytes leave the assembly count here and are counted anew by queueMessage. The
            // move empties m_assembly even when the message is refused, so the next frame starts a
            // new one.
            g_assembledBytes.fetch_sub(m_assembly->getSize());
            m_assembly->trim();
            complete = queueMessage(std::move(m_assembly), refusedFor, refusedLimit);
            if (complete) {
                // Needed besides the call in getNextMessage: a port refused for the process-wide
                // bound may have an empty queue, and then no take would end its burst.
                burst = endBurst();
            }
        }
    }
    if (dropped != nullptr) {
        traceDropped(getType(), dropped, limit);
    }
    if (refusedFor != nullptr) {
        traceRefused(getType(), refusedFor, refusedLimit);
    }
    if (burst != 0) {
        traceBurstEnded(getType(), burst);
    }
    if (complete) {
        // Outside the lock, since the user may call getNextMessage from here and the mutex is not
        // recursive.
        getCallback()->onReceived();
    }
}

void CProtokollPort::dropMessageUnderAssembly()
{
    std::lock_guard lock(m_mutex);
    releaseAssembly();
    // Otherwise the next connection's first message would be skipped as the rest of the old one.
    // Complete messages stay queued.
    m_skipping = false;
}

void CProtokollPort::cutOff()
{
    m_sender->cutOff();
}

} // namespace SPDS

#include "emulator/PFE/CUartOutputPoint.h"

#include "emulator/PFE/PFETrace.h"
#include "io/IOPI/points/IUartDeviceCB.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace PFE {

namespace {

std::string pointName(const CUartOutputPoint* owner)
{
    return owner != nullptr ? "'" + owner->getFullName() + "'" : "(detached)";
}

void traceWarning(const std::string& text)
{
    g_trace.line(TCSI::kTraceWarning, text);
}

IOPI::IUartDeviceCB* callbackOf(const CUartOutputPoint* owner)
{
    return owner != nullptr ? owner->getUartCB() : nullptr;
}

} // namespace

// ---- CStreamWriter ----------------------------------------------------------------------------

CUartOutputPoint::CStreamWriter::~CStreamWriter()
{
    if (m_owner != nullptr) {
        m_owner->attachWriter(nullptr);
    }
}

std::uint32_t CUartOutputPoint::CStreamWriter::write(const char* data, std::uint32_t length)
{
    FwLockGuard whole(&m_writeGuard);
    if (m_writeDepth > 0) {
        // A write from inside a write on this thread: see NOTE 2.
        return append(data, length, true);
    }
    const std::uint32_t taken = append(data, length, false);
    auto deliver = [this](std::uint32_t count) {
        CUartOutputPoint* owner = nullptr;
        {
            FwLockGuard lock(&m_guard);
            owner = m_owner;
        }
        if (IOPI::IUartDeviceCB* callback = callbackOf(owner)) {
            callback->onDataSent();
        }
        onWritten(count);
    };
    ++m_writeDepth;
    deliver(taken);
    std::uint32_t queued = 0;
    while (nextQueued(queued)) {
        deliver(queued);
    }
    --m_writeDepth;
    return taken;
}

std::uint32_t CUartOutputPoint::CStreamWriter::append(const char* data, std::uint32_t length, bool queue)
{
    std::uint32_t taken = 0;
    bool queueFull = false;
    CUartOutputPoint* owner = nullptr;
    {
        FwLockGuard lock(&m_guard);
        owner = m_owner;
        queueFull = queue && m_queueCount == kMaxQueuedWrites;
        if (!queueFull) {
            const std::uint32_t waiting = (m_writeIndex + kBufferSize - m_readIndex) % kBufferSize;
            taken = std::min(length, kBufferSize - 1 - waiting);
            for (std::uint32_t i = 0; i < taken; ++i) {
                m_buffer[m_writeIndex] = data[i];
                m_writeIndex = (m_writeIndex + 1) % kBufferSize;
            }
            if (queue) {
                m_queued[(m_queueHead + m_queueCount) % kMaxQueuedWrites] = taken;
                ++m_queueCount;
            }
        }
    }
    if (queueFull) {
        traceWarning("UART point " + pointName(owner) + ": more than " + std::to_string(kMaxQueuedWrites) +
                     " writes from inside a write, " + std::to_string(length) + " bytes dropped");
    } else if (taken < length) {
        traceWarning("UART point " + pointName(owner) + ": the device's input is full, " +
                     std::to_string(length - taken) + " of " + std::to_string(length) + " bytes dropped");
    }
    return taken;
}

bool CUartOutputPoint::CStreamWriter::nextQueued(std::uint32_t& length)
{
    FwLockGuard lock(&m_guard);
    if (m_queueCount == 0) {
        return false;
    }
    length = m_queued[m_queueHead];
    m_queueHead = (m_queueHead + 1) % kMaxQueuedWrites;
    --m_queueCount;
    return true;
}

void CUartOutputPoint::CStreamWriter::onWritten(std::uint32_t) {}

std::uint32_t CUartOutputPoint::CStreamWriter::takeBytes(char* target, std::uint32_t length)
{
    std::uint32_t taken = 0;
    CUartOutputPoint* owner = nullptr;
    {
        FwLockGuard lock(&m_guard);
        const std::uint32_t waiting = (m_writeIndex + kBufferSize - m_readIndex) % kBufferSize;
        taken = std::min(length, waiting);
        for (std::uint32_t i = 0; i < taken; ++i) {
            target[i] = m_buffer[m_readIndex];
            m_readIndex = (m_readIndex + 1) % kBufferSize;
        }
        owner = m_owner;
    }
    if (taken < length) {
        traceWarning("UART point " + pointName(owner) + ": the device asked for " + std::to_string(length) +
                     " bytes, only " + std::to_string(taken) + " were written");
    }
    return taken;
}

std::uint32_t CUartOutputPoint::CStreamWriter::getWaiting()
{
    FwLockGuard lock(&m_guard);
    return (m_writeIndex + kBufferSize - m_readIndex) % kBufferSize;
}

void CUartOutputPoint::CStreamWriter::clear()
{
    FwLockGuard lock(&m_guard);
    m_readIndex = 0;
    m_writeIndex = 0;
    m_queueHead = 0;
    m_queueCount = 0;
}

// ---- CStreamReader ----------------------------------------------------------------------------

CUartOutputPoint::CStreamReader::~CStreamReader()
{
    if (m_owner != nullptr) {
        m_owner->attachReader(nullptr);
    }
}

std::uint32_t CUartOutputPoint::CStreamReader::read(char* buffer, std::uint32_t length)
{
    std::uint32_t copied = 0;
    bool complete = false;
    CUartOutputPoint* owner = nullptr;
    {
        FwLockGuard lock(&m_guard);
        copied = std::min(length, m_writeIndex - m_readIndex);
        if (copied > 0) {
            std::memcpy(buffer, m_buffer.data() + m_readIndex, copied);
            m_readIndex += copied;
            m_overflowTraced = false;
        }
        // A new read replaces one still pending: its buffer may be gone.
        m_pending = false;
        m_pendingFilled = 0;
        m_pendingLength = 0;
        m_pendingTarget = nullptr;
        if (copied == length) {
            complete = true;
            if (m_readIndex == m_writeIndex) {
                m_readIndex = 0;
                m_writeIndex = 0;
            }
        } else {
            m_pendingTarget = buffer;
            m_pendingFilled = copied;
            m_pendingLength = length;
            m_pending = true;
        }
        owner = m_owner;
    }
    if (complete) {
        if (IOPI::IUartDeviceCB* callback = callbackOf(owner)) {
            callback->onDataReceived();
        }
    }
    onRead(copied);
    return copied;
}

void CUartOutputPoint::CStreamReader::reset()
{
    FwLockGuard lock(&m_guard);
    m_readIndex = 0;
    m_writeIndex = 0;
    m_pendingTarget = nullptr;
    m_pendingFilled = 0;
    m_pendingLength = 0;
    m_pending = false;
    m_overflowTraced = false;
}

void CUartOutputPoint::CStreamReader::onRead(std::uint32_t) {}

std::uint32_t CUartOutputPoint::CStreamReader::putBytes(const char* data, std::uint32_t length)
{
    std::uint32_t kept = 0;
    bool completed = false;
    bool traceOverflow = false;
    CUartOutputPoint* owner = nullptr;
    {
        FwLockGuard lock(&m_guard);
        if (length > kBufferSize - m_writeIndex && m_readIndex > 0) {
            // Moves the unread bytes to the front to make room.
            std::memmove(m_buffer.data(), m_buffer.data() + m_readIndex, m_writeIndex - m_readIndex);
            m_writeIndex -= m_readIndex;
            m_readIndex = 0;
        }
        kept = std::min(length, kBufferSize - m_writeIndex);
        if (kept > 0) {
            std::memcpy(m_buffer.data() + m_writeIndex, data, kept);
            m_writeIndex += kept;
        }
        if (kept < length) {
            // A reader nobody drains would otherwise trace on every answer: one Warning until
            // a read or reset makes room, and a count of what is lost.
            m_droppedBytes += length - kept;
            traceOverflow = !m_overflowTraced;
            m_overflowTraced = true;
        }
        if (m_pending && m_pendingLength == length) {
            while (m_pendingFilled < m_pendingLength && m_readIndex < m_writeIndex) {
                m_pendingTarget[m_pendingFilled++] = m_buffer[m_readIndex++];
            }
            if (m_pendingFilled == m_pendingLength) {
                completed = true;
                m_pending = false;
                m_pendingFilled = 0;
                m_pendingLength = 0;
                m_pendingTarget = nullptr;
            }
        } else if (m_pending) {
            // An answer of another length: the bytes stay for the next read.
            m_pending = false;
            m_pendingFilled = 0;
            m_pendingLength = 0;
            m_pendingTarget = nullptr;
        }
        if (m_readIndex == m_writeIndex) {
            m_readIndex = 0;
            m_writeIndex = 0;
        }
        owner = m_owner;
    }
    if (traceOverflow) {
        traceWarning("UART point " + pointName(owner) + ": nobody reads the device's answers, " +
                     std::to_string(length - kept) + " of " + std::to_string(length) +
                     " bytes dropped; further answers are dropped untraced until a read makes room");
    }
    if (completed) {
        if (IOPI::IUartDeviceCB* callback = callbackOf(owner)) {
            callback->onDataReceived();
        }
    }
    return kept;
}

std::uint32_t CUartOutputPoint::CStreamReader::getBuffered()
{
    FwLockGuard lock(&m_guard);
    return m_writeIndex - m_readIndex;
}

bool CUartOutputPoint::CStreamReader::isReadPending()
{
    FwLockGuard lock(&m_guard);
    return m_pending;
}

std::uint64_t CUartOutputPoint::CStreamReader::getDroppedBytes()
{
    FwLockGuard lock(&m_guard);
    return m_droppedBytes;
}

// ---- CUartOutputPoint -------------------------------------------------------------------------

CUartOutputPoint::~CUartOutputPoint()
{
    attachReader(nullptr);
    attachWriter(nullptr);
}

void CUartOutputPoint::resolveInputs()
{
    m_helper.readAttributes(*this);
}

bool CUartOutputPoint::registerPoints()
{
    const bool registered = m_helper.registerPoint(this, *this);
    return CExpression::registerPoints() && registered;
}

bool CUartOutputPoint::close()
{
    if (m_reader != nullptr) {
        m_reader->reset();
    }
    if (m_writer != nullptr) {
        m_writer->clear();
    }
    return m_helper.close();
}

bool CUartOutputPoint::setCallback(IOPI::IUartDeviceCB* callback)
{
    m_uartCB.store(callback);
    return true;
}

void CUartOutputPoint::attachReader(CStreamReader* reader)
{
    attach(&CUartOutputPoint::m_reader, reader);
}

void CUartOutputPoint::attachWriter(CStreamWriter* writer)
{
    attach(&CUartOutputPoint::m_writer, writer);
}

template <typename Stream>
void CUartOutputPoint::attach(Stream* CUartOutputPoint::*slot, Stream* stream)
{
    Stream* previous = this->*slot;
    if (stream == previous) {
        return;
    }
    if (previous != nullptr) {
        FwLockGuard lock(&previous->m_guard);
        previous->m_owner = nullptr;
    }
    this->*slot = nullptr;
    if (stream != nullptr) {
        FwLockGuard lock(&stream->m_guard);
        if (stream->m_owner != nullptr) {
            stream->m_owner->*slot = nullptr;
        }
        stream->m_owner = this;
    }
    this->*slot = stream;
}

} // namespace PFE

// NOTE 1: Each stream guards its indices and buffer with its own re-entrant framework mutex, held
// only while bytes are copied. The callback's onDataSent and onDataReceived, and the device hooks
// onWritten and onRead, run on the caller's thread after that mutex is released: a callback may
// read or write again from inside its notification, on its own thread or by waking another, and
// a device answering from onWritten takes the reader's mutex without holding the writer's, so no
// two threads can wait on the two streams' mutexes in opposite orders. The writer's m_writeGuard
// (re-entrant too) spans a whole write, so that the device takes each write as one command even
// when several threads write; it is the outermost lock: nothing takes it while holding a
// stream's mutex, since no notification runs under one. The machine's callbacks do run under it,
// and must: onDataSent comes after the bytes are in the ring and before the device takes them,
// and releasing the guard between the two would let another thread's write in between, whose
// device hook would then take the wrong bytes. Firing the callbacks after the write instead would
// turn their order around. Hence the rule in the header: no write under a lock that the
// callbacks take.
//
// NOTE 2: The device's hook takes onWritten(length) bytes from the front of the ring. A write
// made from inside a write on the same thread (the callback's onDataSent, the device's hook, or
// onDataReceived fired by the device's answer) would run its hook while the outer write's bytes
// still wait in front of its own, and the device would take the outer command's bytes as the
// inner one. So an inner write only appends its bytes and queues its count (bounded: a callback
// that keeps writing from inside writes loses the excess with a Warning, never the process), and
// the outermost write, after its own onDataSent and onWritten, runs onDataSent and onWritten for
// the queued writes in order. Each write stays one command; the inner one answers its count at
// once, its notification follows before the outermost write returns.

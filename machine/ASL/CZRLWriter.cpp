/*
 * Hands frames to the UART one at a time. write records the callback and posts the frame;
 * dispatchToRoot passes it to the stream writer and stays in writing until the sent event arrives,
 * which frees the writer and then informs the command. connect must have succeeded before a frame
 * is handled. The two free functions are shared with the reader.
 */
#include "machine/ASL/CZRLWriter.h"

#include "framework/statecharts/FwThread.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"
#include "machine/ASL/IZRLWriterCB.h"
#include "machine/ASL/ZrlProtocol.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

void postOrAssert(FwReactive& reactive, FwEvent* event)
{
    TCSI_ASSERT(reactive.send(event));
}

bool reportStart(bool started, const SYMI::CConfirmationTokenPtr& token)
{
    // A successful start is not reported on the token here.
    if (!started && !token.isNull()) {
        token->reportFailure();
    }
    return started;
}

CZRLWriter::CZRLWriter(FwThread* thread) : FwReactive(thread)
{
    TCSI_ASSERT(thread != nullptr);
}

CZRLWriter::~CZRLWriter()
{
    // The reused event dies before the framework's part would take it out of the queue.
    if (getThread() != nullptr && !FwThread::isFrameworkEnding()) {
        getThread()->cancelEvents(this);
    }
}

bool CZRLWriter::connect()
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    m_uartDevice = IOPI::IUartDevice::fromIOPoint(points != nullptr ? points->getIOPoint(kUartName) : nullptr);
    m_streamWriter = m_uartDevice != nullptr ? m_uartDevice->getStreamWriter() : nullptr;
    return m_streamWriter != nullptr;
}

bool CZRLWriter::open()
{
    return m_streamWriter != nullptr && m_streamWriter->start();
}

void CZRLWriter::write(const char* buffer, std::uint32_t length, IZRLWriterCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    // The pending callback marks the writer as busy from this call on, even before the posted
    // frame is handled and the state changes.
    TCSI_ASSERT(m_pendingCallback == nullptr);
    m_pendingCallback = callback;
    postOrAssert(*this, new evASLWrite(buffer, length));
}

void CZRLWriter::onStreamSent()
{
    // A notice from the UART and one from a command that gives up may coincide; while the first is
    // still queued, the second is dropped.
    if (m_streamSentEvent.markQueued()) {
        postOrAssert(*this, &m_streamSentEvent);
    }
}

void CZRLWriter::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLDoPrepareTerminate(token));
}

bool CZRLWriter::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

std::int32_t CZRLWriter::consumeEvent(FwEvent* event)
{
    if (event == &m_streamSentEvent) {
        // Unmarked before handling, so the notice for a following frame is not lost.
        m_streamSentEvent.markTaken();
    }
    return FwReactive::consumeEvent(event);
}

std::int32_t CZRLWriter::dispatchToRoot(std::int32_t eventId)
{
    if (!isBehaviorStarted() || m_state == State::terminationPrepared) {
        return kNotConsumed;
    }
    if (eventId == evASLDoPrepareTerminate::kId) {
        // A frame still under way gets no onWritten, since later events are refused in this state.
        m_state = State::terminationPrepared;
        return kConsumed;
    }
    if (eventId == evASLWrite::kId) {
        // One frame at a time.
        TCSI_ASSERT(m_state == State::idle);
        const auto* event = static_cast<const evASLWrite*>(getCurrentEvent());
        m_state = State::writing;
        m_streamWriter->write(event->buffer, event->length);
        return kConsumed;
    }
    // In idle the notice is left unconsumed, so a command may free the writer even when its frame
    // went out long ago.
    if (eventId == evASLOnStreamSent::kId && m_state == State::writing) {
        m_state = State::idle;
        // Cleared before onWritten, because a callback that sends the next frame at once would
        // otherwise hit the assertion in write.
        IZRLWriterCB* callback = m_pendingCallback;
        m_pendingCallback = nullptr;
        if (callback != nullptr) {
            callback->onWritten();
        }
        return kConsumed;
    }
    return kNotConsumed;
}

} // namespace ASL

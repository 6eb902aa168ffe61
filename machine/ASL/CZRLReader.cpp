/*
 * Runs one timed read at a time as a small state machine. read keeps the callback and the time-out
 * and posts an event; dispatchToRoot handles it on the reader's thread, starts the stream read and
 * the timer, and then waits for data, a tick or an error. Notices from other threads just post
 * events, so the state changes in dispatchToRoot alone. connect must have succeeded before a read
 * is handled, because the stream reader is used there without a null check.
 */
#include "machine/ASL/CZRLReader.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwThread.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IUartDevice.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CAslConfigurations.h"
#include "machine/ASL/CZRLWriter.h"
#include "machine/ASL/IZRLReaderCB.h"
#include "machine/ASL/ZrlProtocol.h"
#include "messaging/EXMI/CKVD_HwError.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"

#include <string>

namespace ASL {

namespace {

constexpr std::uint16_t kDefaultRetryMax = 2;

// Indexed by the error code, so the order must follow the codes 0 to 5.
constexpr const char* kErrorNames[] = {
    "IOPI::IUartDeviceCB::eError_None!",  "IOPI::IUartDeviceCB::eError_Parity!",
    "IOPI::IUartDeviceCB::eError_Frame!", "IOPI::IUartDeviceCB::eError_Overrun!",
    "IOPI::IUartDeviceCB::eError_Break!", "IOPI::IUartDeviceCB::eError_BufferOverflow!",
};

std::int32_t knownCode(std::int32_t code)
{
    // The result is used as an index into the six reused events; code 7, for example, lands in
    // slot 0.
    return code >= 1 && code <= 5 ? code : 0;
}

} // namespace

CZRLReader::CZRLReader(FwThread* thread, bool active) : FwReactive(thread, active)
{
    TCSI_ASSERT(thread != nullptr);
    // Each event keeps its own index as its code, which is how the handler learns which error was
    // posted.
    for (std::int32_t code = 0; code < static_cast<std::int32_t>(m_streamErrorEvents.size()); ++code) {
        m_streamErrorEvents[static_cast<std::size_t>(code)].errorCode = code;
    }
}

CZRLReader::~CZRLReader()
{
    stopTimer();
    // The reused events die before the framework's part would take them out of the queue.
    if (FwReactive::getThread() != nullptr && !FwThread::isFrameworkEnding()) {
        FwReactive::getThread()->cancelEvents(this);
    }
}

const char* CZRLReader::getErrorName(std::int32_t code)
{
    // Every code the reader handles is 0 to 5; the text of any other is "Default!".
    return code >= 0 && code <= 5 ? kErrorNames[code] : "Default!";
}

bool CZRLReader::connect()
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    m_uartDevice = IOPI::IUartDevice::fromIOPoint(points != nullptr ? points->getIOPoint(kUartName) : nullptr);
    m_streamReader = m_uartDevice != nullptr ? m_uartDevice->getStreamReader() : nullptr;
    return m_streamReader != nullptr;
}

bool CZRLReader::open()
{
    return m_streamReader != nullptr && m_streamReader->start();
}

std::int32_t CZRLReader::getPos()
{
    return m_streamReader != nullptr ? m_streamReader->getPos() : 0;
}

void CZRLReader::read(char* buffer, std::uint32_t length, IZRLReaderCB* callback, std::uint32_t timeoutMs)
{
    TCSI_ASSERT(callback != nullptr);
    // Callback and time-out are kept here while buffer and length travel in the event, so a second
    // read before the first has ended would replace the first one's callback.
    m_pendingCallback = callback;
    m_timeoutMs = timeoutMs;
    postOrAssert(*this, new evASLRead(buffer, length));
}

void CZRLReader::reset()
{
    postOrAssert(*this, new evASLResetUartDevice);
}

void CZRLReader::onUartError(std::int32_t code)
{
    evASLStreamErrorOccurred& event = m_streamErrorEvents[static_cast<std::size_t>(knownCode(code))];
    // A reused event must not be queued twice, so a burst of the same error becomes one event
    // while different codes can wait side by side.
    if (event.markQueued()) {
        postOrAssert(*this, &event);
    }
}

void CZRLReader::onDataReceived()
{
    if (m_streamReceivedEvent.markQueued()) {
        postOrAssert(*this, &m_streamReceivedEvent);
    }
}

void CZRLReader::onTimeout(MSGI::CMsgTimer*)
{
    postOrAssert(*this, new evASLTimeElapsed);
}

void CZRLReader::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    postOrAssert(*this, new evASLDoPrepareTerminate(token));
}

bool CZRLReader::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

std::int32_t CZRLReader::consumeEvent(FwEvent* event)
{
    // The mark is removed before the event is handled, so a notice that arrives during the
    // handling can be queued again.
    if (event == &m_streamReceivedEvent) {
        m_streamReceivedEvent.markTaken();
    }
    for (evASLStreamErrorOccurred& error : m_streamErrorEvents) {
        if (event == &error) {
            error.markTaken();
        }
    }
    return FwReactive::consumeEvent(event);
}

std::int32_t CZRLReader::dispatchToRoot(std::int32_t eventId)
{
    if (!isBehaviorStarted() || m_state == State::terminationPrepared) {
        return kNotConsumed;
    }
    switch (eventId) {
    case evASLDoPrepareTerminate::kId:
        // Stops the timer; a command still waiting for its reply gets no notice.
        leaveReading();
        m_state = State::terminationPrepared;
        return kConsumed;
    case evASLResetUartDevice::kId:
        // The pending callback stays set but is not called; the next read overwrites it.
        leaveReading();
        doResetUartDevice();
        return kConsumed;
    case evASLStreamErrorOccurred::kId:
        // Errors are handled in idle too, so one that comes outside a read is still counted,
        // reported and followed by a reset.
        leaveReading();
        onStreamError(static_cast<const evASLStreamErrorOccurred*>(getCurrentEvent())->errorCode);
        return kConsumed;
    case evASLRead::kId: {
        // One read at a time.
        TCSI_ASSERT(m_state == State::idle);
        const auto* event = static_cast<const evASLRead*>(getCurrentEvent());
        // Data that arrives during this call is only posted, so its event is handled after
        // enterReading has set the state.
        m_streamReader->read(event->buffer, event->length);
        enterReading();
        return kConsumed;
    }
    case evASLTimeElapsed::kId:
        // A tick may already be in the queue when the reply stops the timer; in idle it is
        // ignored.
        if (m_state != State::reading) {
            return kNotConsumed;
        }
        leaveReading();
        onReadTimeout();
        return kConsumed;
    case evASLOnStreamReceived::kId:
        if (m_state != State::reading) {
            return kNotConsumed;
        }
        leaveReading();
        onStreamRead();
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CZRLReader::enterReading()
{
    m_state = State::reading;
    // The timer is cyclic, but the first handled tick ends the read, and leaveReading stops it.
    startCyclicTimer(m_timeoutMs);
}

void CZRLReader::leaveReading()
{
    // Does nothing outside a read, so the handlers can call it without checking the state first.
    if (m_state == State::reading) {
        stopTimer();
        m_state = State::idle;
    }
}

void CZRLReader::onStreamRead()
{
    // A complete reply ends the row of errors, so the retry limit applies to consecutive errors.
    m_errorCount = 0;
    const std::int32_t position = getPos();
    if (position != m_lastPos) {
        if (g_trace.isEnabled(TCSI::kTraceInfo)) {
            g_trace.line(TCSI::kTraceInfo, " itsIStreamReader->getPos() = " + std::to_string(position));
        }
        m_lastPos = position;
    }
    // Cleared before the call, because the callback may start the next read, which sets the member
    // again.
    IZRLReaderCB* callback = m_pendingCallback;
    m_pendingCallback = nullptr;
    if (callback == nullptr) {
        g_trace.line(TCSI::kTraceInfo, " CZRLReader::onStreamRead gekommen, obwohl CB 0 ist!");
        return;
    }
    callback->onStreamReceived();
}

void CZRLReader::onReadTimeout()
{
    g_trace.line(TCSI::kTraceInfo, " CZRLReader::onTimeout gekommen!");
    // The reset is posted before the callback runs, so a read that the callback starts queues up
    // behind it. The other way round, the reset would end that new read.
    reset();
    IZRLReaderCB* callback = m_pendingCallback;
    m_pendingCallback = nullptr;
    if (callback != nullptr) {
        callback->onReaderTimeout();
    }
}

void CZRLReader::doResetUartDevice()
{
    g_trace.line(TCSI::kTraceInfo, "doResetUartDevice");
    if (m_uartDevice == nullptr) {
        return;
    }
    // Closing and reopening restarts the UART; failing to reopen it is a fatal error.
    m_uartDevice->close();
    TCSI_ASSERT(m_uartDevice->open());
}

void CZRLReader::onStreamError(std::int32_t code)
{
    // Posted ahead of the callback for the same reason as in onReadTimeout.
    reset();
    IZRLReaderCB* callback = m_pendingCallback;
    m_pendingCallback = nullptr;
    // With a limit of 2, the first and second error in a row find the count at 0 and 1 and allow a
    // retry; the third finds 2, is reported as severe and sets the count back to 0.
    if (m_errorCount < getRetryMax()) {
        if (callback != nullptr) {
            callback->onStreamError(true);
        }
        reportStreamError(code, false);
        ++m_errorCount;
        return;
    }
    if (callback != nullptr) {
        callback->onStreamError(false);
    }
    reportStreamError(code, true);
    m_errorCount = 0;
}

void CZRLReader::reportStreamError(std::int32_t code, bool severe)
{
    const std::string text = std::string("Error: ZRL Serial Interface: ") + getErrorName(code);
    // Without an exception manager the error is still traced below.
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_HwError(text, severe ? 1 : 0));
    }
    g_trace.line(severe ? TCSI::kTraceError : TCSI::kTraceWarning, "Exception occurred: " + text);
}

std::uint16_t CZRLReader::getRetryMax() const
{
    return m_configuration != nullptr ? m_configuration->getStreamErrorRetryCounterMax() : kDefaultRetryMax;
}

} // namespace ASL

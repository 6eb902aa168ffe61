/*
 * Frames packages out of the UART's byte stream, writes queued ones to it, and follows whether a
 * peer answers. Device callbacks only post events; the running state handles received bytes,
 * completed writes and errors for the states below it, which use timers and pings to judge the
 * connection. Receiving is a chain: setReceiveState requests a piece, and its arrival makes
 * processReceivedData check it and request the next. Sending is another: the front of m_pending
 * counts as under way until processDataSent removes it and starts its successor. Call openDevice
 * before start, so that the first read has a reader.
 */
#include "host_link/QDL/CQDLUART.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwState.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "host_link/QDL/QdlEvents.h"
#include "host_link/QDL/QdlTrace.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace QDL {

namespace {

// The link's own switch; every line of the link goes to "QDL" (see QdlTrace.h).
TCSI::CTraceObservable g_uartTrace("QDL_UART");

constexpr std::uint8_t kStart = QDLI::CQDLPackage::kStartByte;
constexpr std::int32_t kBaudrate = 115200;

// The states' timers.
enum QdlUartTimer : std::int32_t {
    // The ids must differ because the timers share one event id and the idle and ping timers run
    // at the same time; isTimeout tells them apart.
    kTimerWait = 1,
    kTimerWaitAnswer,
    kTimerWaitPackage,
    kTimerIdle,
    kTimerPing,
};

// The ping: small header, protocol CMP, one payload byte, type 0.
const std::string kPingBytes{static_cast<char>(0xAA), 0x00, 0x00, 0x01, 0x00};

// Compares the whole byte sequence, so only the five-byte form with the small header counts. The
// same ping carried in an extended header is not recognised and is never displaced from the
// pending list.
bool isPing(const QDLI::CQDLPackage& package)
{
    return package.getBytes() == kPingBytes;
}

// A count of 0 gives false, so an empty payload passes the check.
bool containsStartByte(const char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Plain char may be signed; without the cast a byte of 0x80 or above would compare as a
        // negative number and never match.
        if (static_cast<std::uint8_t>(bytes[i]) == kStart) {
            return true;
        }
    }
    return false;
}

} // namespace

// ---- the states --------------------------------------------------------------------------------

class CQDLUART_ROOT : public FWK::CRootState {};

class CQDLUART_stopped : public FWK::CLeaf<CQDLUART> {
public:
    CQDLUART_stopped(CQDLUART& owner, FwState* parent, FwComponentState* root)
        : CLeaf(&owner, parent, root, {&CQDLUART::onStopped})
    {
    }
};

// Parent of all working states. Its handler gets the events that the active state below leaves
// unconsumed, so the byte stream is served alike while disconnected and connected.
class CQDLUART_running : public FWK::COrState<CQDLUART> {
public:
    CQDLUART_running(CQDLUART& owner, FwState* parent) : COrState(&owner, parent, {&CQDLUART::onRunning}) {}
};

// The null handler lets events pass on to running; only the entry action matters here, as it tells
// the loss of the peer.
class CQDLUART_disconnected : public FWK::COrState<CQDLUART> {
public:
    CQDLUART_disconnected(CQDLUART& owner, FwState* parent)
        : COrState(&owner, parent, {nullptr, &CQDLUART::enterDisconnected})
    {
    }
};

class CQDLUART_wait : public FWK::CLeaf<CQDLUART> {
public:
    CQDLUART_wait(CQDLUART& owner, FwState* parent, FwComponentState* root)
        : CLeaf(&owner, parent, root, {&CQDLUART::onWait, &CQDLUART::enterWait, &CQDLUART::exitWait})
    {
    }
};

class CQDLUART_waitanswer : public FWK::CLeaf<CQDLUART> {
public:
    CQDLUART_waitanswer(CQDLUART& owner, FwState* parent, FwComponentState* root)
        : CLeaf(&owner, parent, root, {&CQDLUART::onWaitAnswer, &CQDLUART::enterWaitAnswer, &CQDLUART::exitWaitAnswer})
    {
    }
};

class CQDLUART_connected : public FWK::COrState<CQDLUART> {
public:
    CQDLUART_connected(CQDLUART& owner, FwState* parent)
        : COrState(&owner, parent, {nullptr, &CQDLUART::enterConnected})
    {
    }
};

class CQDLUART_waitPackage : public FWK::CLeaf<CQDLUART> {
public:
    CQDLUART_waitPackage(CQDLUART& owner, FwState* parent, FwComponentState* root)
        : CLeaf(&owner, parent, root,
                {&CQDLUART::onWaitPackage, &CQDLUART::enterWaitPackage, &CQDLUART::exitWaitPackage})
    {
    }
};

// Keeps a timer of its own while its child ping runs another: the child repeats pings, the parent
// measures the silence of the peer.
class CQDLUART_idle : public FWK::COrState<CQDLUART> {
public:
    CQDLUART_idle(CQDLUART& owner, FwState* parent)
        : COrState(&owner, parent, {&CQDLUART::onIdle, &CQDLUART::enterIdle, &CQDLUART::exitIdle})
    {
    }
};

class CQDLUART_ping : public FWK::CLeaf<CQDLUART> {
public:
    CQDLUART_ping(CQDLUART& owner, FwState* parent, FwComponentState* root)
        : CLeaf(&owner, parent, root, {&CQDLUART::onPing, &CQDLUART::enterPing, &CQDLUART::exitPing})
    {
    }
};

// ---- construction ------------------------------------------------------------------------------

CQDLUART::CQDLUART(std::string deviceName, FwThread* thread)
    : FwReactive(thread), m_deviceName(std::move(deviceName)), m_payload(kBufferSize),
      m_header(QDLI::CQDLPackage::kExtendedHeaderSize, static_cast<char>(0xFF)), m_sendBuffer(kBufferSize),
      m_root(std::make_unique<CQDLUART_ROOT>()),
      m_stopped(std::make_unique<CQDLUART_stopped>(*this, m_root.get(), m_root.get())),
      m_running(std::make_unique<CQDLUART_running>(*this, m_root.get())),
      m_disconnected(std::make_unique<CQDLUART_disconnected>(*this, m_running.get())),
      m_wait(std::make_unique<CQDLUART_wait>(*this, m_disconnected.get(), m_root.get())),
      m_waitanswer(std::make_unique<CQDLUART_waitanswer>(*this, m_disconnected.get(), m_root.get())),
      m_connected(std::make_unique<CQDLUART_connected>(*this, m_running.get())),
      m_waitPackage(std::make_unique<CQDLUART_waitPackage>(*this, m_connected.get(), m_root.get())),
      m_idle(std::make_unique<CQDLUART_idle>(*this, m_connected.get())),
      m_ping(std::make_unique<CQDLUART_ping>(*this, m_idle.get(), m_root.get()))
{
    // The defaults decide where a change to a composite state ends: running leads through
    // disconnected to wait, and connected leads through idle to ping.
    m_root->setDefault(m_stopped.get());
    m_running->setDefault(m_disconnected.get());
    m_disconnected->setDefault(m_wait.get());
    m_connected->setDefault(m_idle.get());
    m_idle->setDefault(m_ping.get());
    setRootState(m_root.get());
    // Owned by the manager: never deleted by the framework.
    setDeleteOnTerminate(false);
}

// The callback is removed before the device is closed, so that the device no longer calls an
// object being destroyed. The root state is detached while the state objects still exist, since
// the members are destroyed only after this body.
CQDLUART::~CQDLUART()
{
    if (m_device != nullptr) {
        m_device->setCallback(nullptr);
        m_device->close();
    }
    setRootState(nullptr);
}

// ---- the device --------------------------------------------------------------------------------

void CQDLUART::openDevice()
{
    // Without a point manager nothing is bound and no error is traced; a later call can still bind
    // the device, because m_device stays null.
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (m_device == nullptr && points != nullptr) {
        IOPI::IUartDevice* device = IOPI::IUartDevice::fromIOPoint(points->getIOPoint(m_deviceName.c_str()));
        if (device != nullptr) {
            device->check();
            IOPI::IUartDevice::CUartSettings settings;
            settings.setBaudrate(kBaudrate);
            device->configure(settings);
            // Set before the device is opened, so that nothing it reports after opening misses the
            // link.
            device->setCallback(this);
            m_device = device;
            m_writer = device->getStreamWriter();
            m_reader = device->getStreamReader();
            device->open();
        } else {
            g_trace.line(TCSI::kTraceError, "Failed to find IOPoint: " + m_deviceName);
        }
    }
    if (m_device != nullptr) {
        m_device->close();
        m_device->open();
    }
}

void CQDLUART::start()
{
    postToSelf(new evQDLStart);
}

void CQDLUART::onStreamError(int code)
{
    postToSelf(new evQDLStreamError(code));
}

void CQDLUART::onDataReceived()
{
    postToSelf(new evQDLDataReceived);
}

void CQDLUART::onDataSent()
{
    postToSelf(new evQDLDataSent);
}

// The way in for the device callbacks, for start and for the link's own progress events. What a
// handler posts is treated as a separate event, so a state change never happens in the middle of
// processing bytes.
void CQDLUART::postToSelf(FwEvent* event)
{
    TCSI_ASSERT(FwReactive::send(event));
}

// ---- receiving ---------------------------------------------------------------------------------

void CQDLUART::setReceiveState(std::int32_t state)
{
    // Without a reader m_receiveState keeps its value too, so it never names a piece that was not
    // requested.
    if (m_reader == nullptr) {
        return;
    }
    switch (state) {
    case 1:
        g_trace.line(TCSI::kTraceInfo, "Receive StartOfPackage");
        // The reader writes straight into the member buffers, which therefore keep their size from
        // construction on. Bytes 0 to 3 of m_header are the small header, bytes 4 to 7 the
        // extension.
        m_reader->read(&m_header[0], 1);
        break;
    case 2:
        g_trace.line(TCSI::kTraceInfo, "Receive Small Header");
        m_reader->read(&m_header[1], 3);
        break;
    case 3:
        g_trace.line(TCSI::kTraceInfo, "Receive Extended Header");
        m_reader->read(&m_header[4], 4);
        break;
    case 4: {
        // The length is in base 128, high byte first: 0x01 and 0x02 give 1 * 128 + 2 = 130. The
        // casts keep bytes from 0x80 on from counting as negative.
        const std::int32_t length =
            static_cast<std::uint8_t>(m_header[2]) * 128 + static_cast<std::uint8_t>(m_header[3]);
        g_trace.line(TCSI::kTraceInfo, "Receive Payload of: " + std::to_string(length));
        if (length >= 1) {
            m_reader->read(m_payload.data(), static_cast<std::uint32_t>(length));
        }
        break;
    }
    default:
        TCSI_ASSERT(false);
    }
    m_receiveState = state;
}

// Judges the piece that has just arrived and requests the next. Each refusal leaves next at 1, so
// the search for a start byte begins again; so does a finished package.
void CQDLUART::processReceivedData()
{
    std::int32_t next = 1;
    switch (m_receiveState) {
    case 1:
        if (static_cast<std::uint8_t>(m_header[0]) == kStart) {
            // Posted before the header is requested, so it is queued ahead of the header's own
            // data event. It tells waitanswer and idle that the peer is alive before the package
            // is complete.
            postToSelf(new evQDLStartOfPackageReceived);
            next = 2;
        } else {
            g_trace.line(TCSI::kTraceWarning, "StartOfPackage-Byte expected but received: " +
                                                  std::to_string(static_cast<std::uint8_t>(m_header[0])));
        }
        break;
    case 2:
    case 3: {
        const bool small = m_receiveState == 2;
        // The start byte may not occur inside a header. Only the newly read part is checked: three
        // bytes after the start byte, or the four of the extension.
        if (containsStartByte(small ? &m_header[1] : &m_header[4], small ? 3 : 4)) {
            g_trace.line(TCSI::kTraceWarning, "StartOfPackage-Byte found in Header");
            break;
        }
        // Either bit of 0x60 announces four more header bytes. The length is judged only after
        // they have been read, although it is in the small header already.
        if (small && (static_cast<std::uint8_t>(m_header[1]) & 0x60) != 0) {
            next = 3;
            break;
        }
        // See NOTE 1.
        const std::int32_t length =
            static_cast<std::uint8_t>(m_header[2]) * 128 + static_cast<std::uint8_t>(m_header[3]);
        if (length > kMaxPayloadLength) {
            g_trace.line(TCSI::kTraceError, "CQDLUART: payload length refused: " + std::to_string(length));
            break;
        }
        next = 4;
        break;
    }
    case 4: {
        const std::int32_t length =
            static_cast<std::uint8_t>(m_header[2]) * 128 + static_cast<std::uint8_t>(m_header[3]);
        // A refused payload is only traced. The event below is posted in both cases, so
        // waitPackage ends at once instead of running into its timeout.
        if (!deliverPackage(length)) {
            g_trace.line(TCSI::kTraceWarning, "StartOfPackage-Byte found in payload");
        }
        postToSelf(new evQDLPackeReceived);
        break;
    }
    default:
        break;
    }
    setReceiveState(next);
}

// Builds the package from m_header and m_payload in the eight-byte header form, whichever form
// arrived. With 5 payload bytes the result has 13. The bytes are copied, so the buffers are free
// for the next read.
bool CQDLUART::deliverPackage(std::int32_t payloadLength)
{
    const auto length = static_cast<std::size_t>(payloadLength);
    if (containsStartByte(m_payload.data(), length)) {
        return false;
    }
    std::string bytes;
    bytes.reserve(QDLI::CQDLPackage::kExtendedHeaderSize + length);
    bytes += m_header[0];
    // Sets a bit that marks the extended header, because the four address bytes are added below
    // even when the wire carried a small header.
    bytes += static_cast<char>(m_header[1] | 0x20);
    bytes += m_header[2];
    bytes += m_header[3];
    // From the peer (1) to the machine (0), whatever header came over the wire.
    bytes += std::string{0x00, 0x01, 0x00, 0x00};
    bytes.append(m_payload.data(), length);
    CMsgQDLPackageSender::send(MMU::CRcPtr<QDLI::CQDLPackage>(new QDLI::CQDLPackage(std::move(bytes))));
    return true;
}

// ---- sending -----------------------------------------------------------------------------------

void CQDLUART::sendNextPackage()
{
    if (m_pending.empty()) {
        return;
    }
    const MMU::CRcPtr<QDLI::CQDLPackage> package = m_pending.front();
    TCSI_ASSERT(!package.isNull());
    g_trace.line(TCSI::kTraceInfo, "UART: Send Package");
    const std::size_t count = m_pending.size();
    // The list length is traced as information up to 5 and as an error from 6 on, well before the
    // bound of kMaxPending.
    if (count < 6) {
        g_trace.line(TCSI::kTraceInfo, "PendingSendlist: " + std::to_string(count));
    } else {
        g_trace.line(TCSI::kTraceError, "PendingSendlist: " + std::to_string(count) + "!");
    }
    if (m_writer == nullptr) {
        return;
    }
    const std::string& bytes = package->getBytes();
    std::size_t length = 0;
    if (package->hasSmallHeader()) {
        length = bytes.size();
        // The copies check no bounds. They rely on onMsgQDLPackage having refused whatever is
        // longer than m_sendBuffer; a ping has five bytes.
        std::copy(bytes.begin(), bytes.end(), m_sendBuffer.begin());
    } else {
        // The wire carries the small header: the addresses are left out.
        length = bytes.size() - 4;
        std::copy(bytes.begin(), bytes.begin() + 4, m_sendBuffer.begin());
        // Clears the top three bits, among them the extended header bits, to match the shortened
        // form. A package of 13 bytes with 5 of payload goes out as 9.
        m_sendBuffer[1] = static_cast<char>(m_sendBuffer[1] & 0x1F);
        std::copy(bytes.begin() + 8, bytes.end(), m_sendBuffer.begin() + 4);
    }
    // The bytes go out of a member buffer because they must outlive this call: completion is
    // reported later through onDataSent. Overwriting m_sendBuffer before that would damage the
    // package under way.
    m_writer->write(m_sendBuffer.data(), static_cast<std::uint32_t>(length));
}

// Completes the front package and starts the next, which keeps one write under way at a time. An
// empty list is only traced, and sendNextPackage then does nothing.
void CQDLUART::processDataSent()
{
    g_trace.line(TCSI::kTraceInfo, "Data sent");
    if (m_pending.empty()) {
        g_trace.line(TCSI::kTraceWarning, "PendingSendList empty");
    } else {
        m_pending.pop_front();
    }
    sendNextPackage();
}

bool CQDLUART::appendPending(const MMU::CRcPtr<QDLI::CQDLPackage>& package)
{
    if (m_pending.size() >= kMaxPending) {
        // See NOTE 2. The front package is under way and stays.
        auto ping = m_pending.end();
        // The search starts behind the front. With 16 packages and pings at positions 0 and 3, the
        // one at 3 goes and the new package takes the last place, so the count stays 16.
        for (auto at = m_pending.begin() + 1; at != m_pending.end(); ++at) {
            if (isPing(**at)) {
                ping = at;
                break;
            }
        }
        if (ping == m_pending.end()) {
            g_trace.line(TCSI::kTraceError,
                         "CQDLUART: pending send list full, package refused: " + std::to_string(m_pending.size()));
            return false;
        }
        m_pending.erase(ping);
    }
    m_pending.push_back(package);
    return true;
}

void CQDLUART::onMsgQDLPackage(QDLI::CMsgQDLPackage* message)
{
    MMU::CRcPtr<QDLI::CQDLPackage> package = message->getPackage();
    // The null test has to come first, as the address is read from the package. Without a writer
    // packages are dropped rather than queued.
    if (package.isNull() || package->getDestinationAddress() != QDLI::CQDLPackage::kPeerAddress ||
        m_writer == nullptr) {
        return;
    }
    if (package->getBytes().size() > kBufferSize) {
        g_trace.line(TCSI::kTraceError, "CQDLUART: package longer than the send buffer refused: " +
                                            std::to_string(package->getBytes().size()));
        return;
    }
    // A count of 1 means that the list was empty and no write is under way, so the chain must be
    // started here. Otherwise processDataSent reaches the package in its turn.
    if (appendPending(package) && m_pending.size() == 1) {
        sendNextPackage();
    }
}

// Returns true when the ping is queued, which need not mean written; false when the device is
// missing or not ready, or when the list refuses the ping.
bool CQDLUART::sendPing(bool reset)
{
    if (m_device == nullptr || !m_device->isReady() || m_writer == nullptr) {
        return false;
    }
    g_trace.line(TCSI::kTraceInfo, "UART: sendPing");
    if (!appendPending(MMU::CRcPtr<QDLI::CQDLPackage>(new QDLI::CQDLPackage(kPingBytes)))) {
        return false;
    }
    if (m_pending.size() == 1) {
        // Reopening is limited to the case where the ping is the only entry, so it cannot cut off
        // another package being written. Reception then starts at a start byte, ready for the
        // answer.
        if (reset) {
            m_device->close();
            m_device->open();
            setReceiveState(1);
        }
        sendNextPackage();
    }
    return true;
}

// Brings both directions to a defined point: reception looks for a start byte, and the front
// package, if there is one, is written again. The state of the chart does not change here.
void CQDLUART::resetLink()
{
    if (m_device == nullptr) {
        return;
    }
    m_device->close();
    m_device->open();
    setReceiveState(1);
    sendNextPackage();
}

void CQDLUART::processStreamError(std::int32_t code)
{
    g_trace.line(TCSI::kTraceError, "Error on UART: " + std::to_string(code));
    resetLink();
}

// ---- the statechart ----------------------------------------------------------------------------

void CQDLUART::startTimer(std::int32_t timerId, std::int32_t ms)
{
    FwReactive::getThread()->scheduleTimeout(ms, timerId, this);
}

void CQDLUART::stopTimer(std::int32_t timerId)
{
    FwReactive::getThread()->unscheduleTimeout(timerId, this);
}

bool CQDLUART::isTimeout(std::int32_t eventId, std::int32_t timerId) const
{
    // The id is tested first because the cast is valid only for a timeout event.
    return eventId == FwEvent::kTimeoutEventId &&
           static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == timerId;
}

std::int32_t CQDLUART::onStopped(std::int32_t eventId)
{
    if (eventId != evQDLStart::kId) {
        return kNotConsumed;
    }
    // Requests the first byte; the receive chain runs only on completed reads, so without this
    // request no data event would set it going.
    setReceiveState(1);
    FWK::changeState(m_root.get(), m_running.get());
    return kConsumed;
}

std::int32_t CQDLUART::onRunning(std::int32_t eventId)
{
    switch (eventId) {
    case evQDLDataReceived::kId:
        processReceivedData();
        return kConsumed;
    case evQDLDataSent::kId:
        processDataSent();
        return kConsumed;
    case evQDLStreamError::kId:
        // The cast relies on the event id matched by this case.
        processStreamError(static_cast<evQDLStreamError*>(getCurrentEvent())->errorCode);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

// A failed sendPing chooses wait again, which starts another full period. An unanswered try costs
// kWaitMs plus kWaitAnswerMs, 1200 + 100 = 1300 ms.
std::int32_t CQDLUART::onWait(std::int32_t eventId)
{
    if (!isTimeout(eventId, kTimerWait)) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), sendPing(true) ? static_cast<FwState*>(m_waitanswer.get()) : m_wait.get());
    return kConsumed;
}

std::int32_t CQDLUART::onWaitAnswer(std::int32_t eventId)
{
    if (isTimeout(eventId, kTimerWaitAnswer)) {
        FWK::changeState(m_root.get(), m_wait.get());
        return kConsumed;
    }
    // One start byte is enough to count as connected; the package behind it may still be refused.
    // A start byte that arrives in wait does not have this effect, as onWait does not consume its
    // event.
    if (eventId == evQDLStartOfPackageReceived::kId) {
        FWK::changeState(m_root.get(), m_waitPackage.get());
        return kConsumed;
    }
    return kNotConsumed;
}

// Both ways out lead to idle, so an incomplete package alone does not disconnect the peer. After a
// lone start byte the reset comes at 2000 ms, and without a further one the idle time ends 3500 ms
// later, at 5500 ms.
std::int32_t CQDLUART::onWaitPackage(std::int32_t eventId)
{
    if (eventId == evQDLPackeReceived::kId) {
        FWK::changeState(m_root.get(), m_idle.get());
        return kConsumed;
    }
    if (isTimeout(eventId, kTimerWaitPackage)) {
        resetLink();
        g_trace.line(TCSI::kTraceError, "UART: Entire Package not received within 2 seconds");
        FWK::changeState(m_root.get(), m_idle.get());
        return kConsumed;
    }
    return kNotConsumed;
}

// Receives what ping does not consume. A start byte leaves idle and so stops its timer; the return
// from waitPackage starts a full period again.
std::int32_t CQDLUART::onIdle(std::int32_t eventId)
{
    if (eventId == evQDLStartOfPackageReceived::kId) {
        FWK::changeState(m_root.get(), m_waitPackage.get());
        return kConsumed;
    }
    if (isTimeout(eventId, kTimerIdle)) {
        // The target is the composite state, so its entry action tells the loss before its
        // default, wait, begins the search for a peer again.
        FWK::changeState(m_root.get(), m_disconnected.get());
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CQDLUART::onPing(std::int32_t eventId)
{
    if (!isTimeout(eventId, kTimerPing)) {
        return kNotConsumed;
    }
    // The result is not needed: a ping that could not be queued is followed by another a period
    // later, and the idle timer decides on the loss. No reset is asked for, since the peer may be
    // sending.
    sendPing(false);
    FWK::changeState(m_root.get(), m_ping.get());
    return kConsumed;
}

// Also runs when the link starts, because disconnected is the default of running; receivers thus
// get a false before the first true.
void CQDLUART::enterDisconnected()
{
    CMsgQDLAppConnectedSender::send(std::string(kAppName), false);
}

void CQDLUART::enterConnected()
{
    CMsgQDLAppConnectedSender::send(std::string(kAppName), true);
}

// The timer starts even without a device, so the chart keeps trying; sendPing returns false until
// one is bound and ready.
void CQDLUART::enterWait()
{
    if (m_device != nullptr) {
        m_device->resetDevice();
    }
    startTimer(kTimerWait, kWaitMs);
}

void CQDLUART::exitWait()
{
    stopTimer(kTimerWait);
}

void CQDLUART::enterWaitAnswer()
{
    startTimer(kTimerWaitAnswer, kWaitAnswerMs);
}

void CQDLUART::exitWaitAnswer()
{
    stopTimer(kTimerWaitAnswer);
}

void CQDLUART::enterWaitPackage()
{
    startTimer(kTimerWaitPackage, kWaitPackageMs);
}

void CQDLUART::exitWaitPackage()
{
    stopTimer(kTimerWaitPackage);
}

void CQDLUART::enterIdle()
{
    startTimer(kTimerIdle, kIdleMs);
}

void CQDLUART::exitIdle()
{
    stopTimer(kTimerIdle);
}

// The periods leave room for three pings, at 1000, 2000 and 3000 ms, before the 3500 ms of idle
// are over.
void CQDLUART::enterPing()
{
    startTimer(kTimerPing, kPingMs);
}

void CQDLUART::exitPing()
{
    stopTimer(kTimerPing);
}

// Looks at the leaf states only, since their composite parents are active along with them. The
// result is empty while no leaf is active, as before the statechart is started.
std::string CQDLUART::getStateName() const
{
    const std::pair<const FwState*, const char*> leaves[] = {
        {m_stopped.get(), "stopped"},         {m_wait.get(), "wait"}, {m_waitanswer.get(), "waitanswer"},
        {m_waitPackage.get(), "waitPackage"}, {m_ping.get(), "ping"},
    };
    for (const auto& leaf : leaves) {
        if (leaf.first->isActive()) {
            return leaf.second;
        }
    }
    return "";
}

} // namespace QDL

// NOTE 1: two length bytes below 0x80 announce at most 16383 payload bytes; a peer that breaks the
// format can announce up to 32895, more than the payload buffer holds. Such a header is refused
// like one with a start byte in it: the package is dropped and the link looks for the next start
// byte (a package under way in waitPackage then ends with the 2000 ms reset).
//
// NOTE 2: a peer that never completes a write would let pings pile up for ever (one a second). The
// list keeps at most kMaxPending packages: a new one makes the oldest waiting ping go, and when no
// ping waits the new package is refused with an Error trace. The package being written (the front)
// is never removed, since the device holds its bytes.

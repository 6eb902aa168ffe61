#include "host_link/UCSWin32/CCommunicationChannelTcpIp.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwState.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwThreadPresets.h"
#include "host_link/UCSWin32/CReceiveRing.h"
#include "host_link/UCSWin32/UcsEvents.h"
#include "host_link/UCSWin32/UcsTrace.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/PlatformThread.h"
#include "platform/TcpConnection.h"
#include "platform/TcpListener.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <future>
#include <utility>

namespace UCSWin32 {

namespace {

// How long the destructor waits for a worker to come back from its socket call, which the
// shutdown of the sockets has ended already.
constexpr std::int32_t kWorkerEndWaitMs = 10000;

// Queued behind everything a worker has been asked to do; its release, after the dispatch of
// everything before it, tells the waiting thread that the worker is idle. It has no destination.
class CWorkerBarrier : public FwEvent {
public:
    static constexpr std::int32_t kId = 1200;
    explicit CWorkerBarrier(std::promise<void>& passed) : FwEvent(kId), m_passed(passed) {}
    void freeEvent() override
    {
        std::promise<void>& passed = m_passed;
        delete this;
        passed.set_value();
    }

private:
    std::promise<void>& m_passed;
};

void traceError(const std::string& text)
{
    g_trace.line(TCSI::kTraceError, text);
}

} // namespace

// A worker: runs the blocking socket calls that the channel posts to it on its own thread, one
// request at a time (a receive goes on for as long as the channel wants bytes ahead), and reports
// each end to the channel. Owned by the channel.
class CCommunicationChannelTcpIp::CHelper : public FwReactive {
public:
    explicit CHelper(FwThread* thread);
    ~CHelper() override;

    void setChannel(CCommunicationChannelTcpIp* channel) { m_channel = channel; }
    void postAccept(std::shared_ptr<platform::TcpListener> listener);
    void postReceive(std::shared_ptr<platform::TcpConnection> connection, std::shared_ptr<CReceiveRing> ring);
    void postSend(std::shared_ptr<platform::TcpConnection> connection, const void* buffer, std::int32_t length,
                  std::int32_t total);

private:
    // The one state, running: every request is handled there.
    std::int32_t onRunning(std::int32_t eventId);
    void acceptConnection(const evUCSWin32Accept& request);
    void receiveAhead(const evUCSWin32Receive& request);
    void sendOnce(const evUCSWin32Send& request);

    CCommunicationChannelTcpIp* m_channel = nullptr;
    std::unique_ptr<FWK::CRootState> m_root;
    std::unique_ptr<FWK::CLeaf<CHelper>> m_running;
};

CCommunicationChannelTcpIp::CHelper::CHelper(FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<FWK::CRootState>()),
      m_running(std::make_unique<FWK::CLeaf<CHelper>>(this, m_root.get(), m_root.get(),
                                                      FWK::CStateActions<CHelper>{&CHelper::onRunning}))
{
    m_root->setDefault(m_running.get());
    setRootState(m_root.get());
}

CCommunicationChannelTcpIp::CHelper::~CHelper()
{
    setRootState(nullptr);
}

void CCommunicationChannelTcpIp::CHelper::postAccept(std::shared_ptr<platform::TcpListener> listener)
{
    TCSI_ASSERT(send(new evUCSWin32Accept(std::move(listener))));
}

void CCommunicationChannelTcpIp::CHelper::postReceive(std::shared_ptr<platform::TcpConnection> connection,
                                                      std::shared_ptr<CReceiveRing> ring)
{
    TCSI_ASSERT(send(new evUCSWin32Receive(std::move(connection), std::move(ring))));
}

void CCommunicationChannelTcpIp::CHelper::postSend(std::shared_ptr<platform::TcpConnection> connection,
                                                   const void* buffer, std::int32_t length, std::int32_t total)
{
    TCSI_ASSERT(send(new evUCSWin32Send(std::move(connection), buffer, length, total)));
}

std::int32_t CCommunicationChannelTcpIp::CHelper::onRunning(std::int32_t eventId)
{
    FwEvent* event = getCurrentEvent();
    switch (eventId) {
    case evUCSWin32Accept::kId:
        acceptConnection(*static_cast<evUCSWin32Accept*>(event));
        return kConsumed;
    case evUCSWin32Receive::kId:
        receiveAhead(*static_cast<evUCSWin32Receive*>(event));
        return kConsumed;
    case evUCSWin32Send::kId:
        sendOnce(*static_cast<evUCSWin32Send*>(event));
        return kConsumed;
    default:
        return 0;
    }
}

void CCommunicationChannelTcpIp::CHelper::acceptConnection(const evUCSWin32Accept& request)
{
    std::string reason;
    std::shared_ptr<platform::TcpConnection> connection = request.listener->accept(reason);
    if (connection != nullptr) {
        m_channel->onAccepted(request.listener, connection);
    } else {
        m_channel->onAcceptFailed(request.listener, reason);
    }
}

void CCommunicationChannelTcpIp::CHelper::receiveAhead(const evUCSWin32Receive& request)
{
    // Whatever the socket has, up to the free space in one piece, in one call: see NOTE 4.
    char* space = nullptr;
    std::size_t room = 0;
    bool more = m_channel->nextReceiveSpace(request.ring, space, room);
    while (more) {
        const std::int32_t count = request.connection->receive(space, static_cast<std::uint32_t>(room));
        more = m_channel->onReceived(request.ring, count, space, room);
    }
}

void CCommunicationChannelTcpIp::CHelper::sendOnce(const evUCSWin32Send& request)
{
    std::int32_t sent = -1;
    {
        // Once the connection is shut down the buffer may be gone: see NOTE 3.
        std::lock_guard transfer(m_channel->m_sendGate);
        if (!request.connection->isShutDown()) {
            sent = request.connection->send(request.buffer, static_cast<std::uint32_t>(request.length));
        }
    }
    if (sent == request.length) {
        m_channel->onSendCompleted(request.connection, request.total);
    } else {
        m_channel->onSendFailed(request.connection);
    }
}

CCommunicationChannelTcpIp::CCommunicationChannelTcpIp(const std::string& name, std::uint16_t port,
                                                       const std::string& portFile, ListenReports reports)
    : m_name(name), m_port(port), m_portFile(portFile), m_reports(std::move(reports))
{
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(registry != nullptr);
    registry->registerIOPoint(m_name.c_str(), this);

    auto startWorker = [this](FwThread*& thread, std::unique_ptr<CHelper>& worker) {
        TCSI_ASSERT(thread == nullptr);
        thread = new FwThread(kFwTcpChannelThreadPreset);
        thread->start();
        worker = std::make_unique<CHelper>(thread);
        TCSI_ASSERT(worker != nullptr);
        worker->setChannel(this);
        TCSI_ASSERT(worker->startBehavior());
    };
    startWorker(m_acceptReceiveThread, m_acceptReceiveWorker);
    startWorker(m_sendThread, m_sendWorker);
}

CCommunicationChannelTcpIp::~CCommunicationChannelTcpIp()
{
    // The workers' threads are gone once the framework has ended; see NOTE 1.
    TCSI_ASSERT(!FwThread::isFrameworkEnding());
    {
        BTI::CMutexGuard guard(getMutex());
        shutDownSockets();
        m_state = kClosed;
    }
    auto endWorker = [](FwThread*& thread, std::unique_ptr<CHelper>& worker) {
        TCSI_ASSERT(thread != nullptr && worker != nullptr);
        std::promise<void> passed;
        std::future<void> idle = passed.get_future();
        TCSI_ASSERT(thread->queueEvent(new CWorkerBarrier(passed), 0));
        TCSI_ASSERT(idle.wait_for(std::chrono::milliseconds(kWorkerEndWaitMs)) == std::future_status::ready);
        worker.reset();
        platform::ThreadHandle handle = platform::duplicateThreadHandle(thread->getOsHandle());
        TCSI_ASSERT(thread->queueEvent(new FwEvent(FwEvent::kEndThreadEventId), 0));
        TCSI_ASSERT(platform::waitForThread(handle, kWorkerEndWaitMs));
        platform::closeThreadHandle(handle);
        thread = nullptr;
    };
    endWorker(m_sendThread, m_sendWorker);
    endWorker(m_acceptReceiveThread, m_acceptReceiveWorker);
    if (IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance()) {
        registry->unregisterIOPoint(m_name.c_str());
    }
}

std::uint16_t CCommunicationChannelTcpIp::getPort()
{
    BTI::CMutexGuard guard(getMutex());
    return m_port;
}

CCommunicationChannelTcpIp::State CCommunicationChannelTcpIp::getState()
{
    BTI::CMutexGuard guard(getMutex());
    return m_state;
}

std::size_t CCommunicationChannelTcpIp::getBytesAhead()
{
    BTI::CMutexGuard guard(getMutex());
    return m_ring != nullptr ? m_ring->size() : 0;
}

std::uint32_t CCommunicationChannelTcpIp::getReadyBytes()
{
    BTI::CMutexGuard guard(getMutex());
    if (m_ring == nullptr || m_receiveBuffer != nullptr || (m_state != kConnected && m_state != kSending)) {
        return 0;
    }
    return static_cast<std::uint32_t>(std::min<std::size_t>(m_ring->size(), UINT32_MAX));
}

std::uint32_t CCommunicationChannelTcpIp::getReceiveAheadRuns()
{
    BTI::CMutexGuard guard(getMutex());
    return m_receiveAheadRuns;
}

void CCommunicationChannelTcpIp::doOpen()
{
    TCSI_ASSERT(m_state == kClosed);
    if (!startListening()) {
        return;
    }
    m_state = kListening;
    m_acceptReceiveWorker->postAccept(m_listener);
}

void CCommunicationChannelTcpIp::doClose()
{
    switch (m_state) {
    case kClosed:
        // Only after a failed start, which released what it had made.
        return;
    case kListening:
        shutDownSockets();
        m_state = kClosed;
        return;
    case kConnected:
    case kReceiving:
    case kSending:
    case kReceivingAndSending:
        shutDownSockets();
        waitUntilTransfersLeft();
        m_state = kClosed;
        notifyDisconnected();
        return;
    }
}

void CCommunicationChannelTcpIp::doReceive(void* buffer, std::uint32_t length)
{
    TCSI_ASSERT(length <= static_cast<std::uint32_t>(INT32_MAX));
    switch (m_state) {
    case kConnected:
        m_state = kReceiving;
        break;
    case kSending:
        m_state = kReceivingAndSending;
        break;
    default:
        TCSI_ASSERT(false);
    }
    m_receiveBuffer = static_cast<char*>(buffer);
    m_receiveLength = length;
    m_receiveDone = 0;
    // Served at once when the bytes are there already; the worker goes on receiving meanwhile.
    serveReceive();
    receiveOn();
}

void CCommunicationChannelTcpIp::doSend(const void* data, std::uint32_t length)
{
    TCSI_ASSERT(length <= static_cast<std::uint32_t>(INT32_MAX));
    TCSI_ASSERT(m_state == kConnected || m_state == kReceiving);
    // What the socket takes without waiting goes at once; see NOTE 5.
    const std::int32_t taken = m_connection->sendAvailable(data, length);
    if (taken == static_cast<std::int32_t>(length)) {
        notifySent(static_cast<int>(length));
        return;
    }
    m_state = m_state == kConnected ? kSending : kReceivingAndSending;
    // A failed socket fails the worker's send too, which then ends the connection.
    const std::uint32_t done = taken > 0 ? static_cast<std::uint32_t>(taken) : 0;
    m_sendWorker->postSend(m_connection, static_cast<const char*>(data) + done,
                           static_cast<std::int32_t>(length - done), static_cast<std::int32_t>(length));
}

void CCommunicationChannelTcpIp::serveReceive()
{
    if (m_receiveBuffer == nullptr || m_ring == nullptr) {
        return;
    }
    m_receiveDone +=
        static_cast<std::uint32_t>(m_ring->take(m_receiveBuffer + m_receiveDone, m_receiveLength - m_receiveDone));
    if (m_receiveDone < m_receiveLength) {
        return;
    }
    const std::uint32_t count = m_receiveLength;
    m_receiveBuffer = nullptr;
    m_receiveLength = 0;
    m_receiveDone = 0;
    switch (m_state) {
    case kReceiving:
        m_state = kConnected;
        break;
    case kReceivingAndSending:
        m_state = kSending;
        break;
    default:
        TCSI_ASSERT(false);
    }
    notifyReceived(static_cast<int>(count));
}

void CCommunicationChannelTcpIp::receiveOn()
{
    if (m_receivingAhead || m_ring == nullptr) {
        return;
    }
    // A receive that waits for bytes always sets the worker to work: after the end of the
    // stream, its receive fails there, as it would have without the ring. Otherwise the worker
    // waits until a quarter of the ring is free (see NOTE 4).
    const bool waiting = m_receiveBuffer != nullptr;
    if (!waiting && (m_receiveEnded || m_ring->capacity() - m_ring->size() < m_ring->capacity() / 4)) {
        return;
    }
    m_receivingAhead = true;
    ++m_receiveAheadRuns;
    m_acceptReceiveWorker->postReceive(m_connection, m_ring);
}

bool CCommunicationChannelTcpIp::startListening()
{
    std::string reason;
    m_listener = platform::TcpListener::listenLoopback(m_port, reason);
    if (m_listener == nullptr) {
        // Traced, so that a port held by another program does not leave a silent dead link.
        traceError("Cannot listen for the PC on 127.0.0.1 port " + std::to_string(m_port) + ": " + reason);
        m_listeningReported = false;
        if (m_reports.failed) {
            m_reports.failed(m_port, reason);
        }
        return false;
    }
    m_port = m_listener->getPort();
    const bool written = writePortFile(m_port);
    if (!m_listeningReported) {
        m_listeningReported = true;
        if (m_reports.listening) {
            m_reports.listening(m_port, written ? m_portFile : std::string());
        }
    }
    return true;
}

bool CCommunicationChannelTcpIp::writePortFile(std::uint16_t port)
{
    if (m_portFile.empty()) {
        return false;
    }
    if (port == m_writtenPort) {
        return true;
    }
    // Written aside and renamed, so that a reader never sees half a number.
    const std::string partial = m_portFile + ".partial";
    {
        std::ofstream file(partial, std::ios::trunc);
        file << port << '\n';
        if (!file.flush()) {
            traceError("Cannot write the PC link's port file " + partial);
            return false;
        }
    }
    if (std::rename(partial.c_str(), m_portFile.c_str()) != 0) {
        traceError("Cannot write the PC link's port file " + m_portFile);
        return false;
    }
    m_writtenPort = port;
    return true;
}

void CCommunicationChannelTcpIp::waitUntilTransfersLeft()
{
    // The sockets are shut down, so a send worker inside a transfer is on its way out; one that
    // has not begun yet sees the shutdown and leaves the buffer alone.
    {
        std::lock_guard sending(m_sendGate);
    }
}

void CCommunicationChannelTcpIp::shutDownSockets()
{
    // The workers hold their own references: the descriptors close when they are back, and a
    // receiving worker fills the ring it holds, which is no longer the channel's.
    if (m_connection != nullptr) {
        m_connection->shutdown();
        m_connection.reset();
    }
    m_ring.reset();
    m_receivingAhead = false;
    m_receiveEnded = false;
    m_receiveBuffer = nullptr;
    m_receiveLength = 0;
    m_receiveDone = 0;
    if (m_listener != nullptr) {
        m_listener->shutdown();
        m_listener.reset();
    }
}

void CCommunicationChannelTcpIp::onAccepted(const std::shared_ptr<platform::TcpListener>& listener,
                                            const std::shared_ptr<platform::TcpConnection>& connection)
{
    BTI::CMutexGuard guard(getMutex());
    if (listener != m_listener) {
        // Closed while the client came in: it is refused.
        connection->shutdown();
        return;
    }
    TCSI_ASSERT(m_state == kListening);
    m_connection = connection;
    m_ring = std::make_shared<CReceiveRing>(kReceiveAheadBytes);
    m_state = kConnected;
    notifyConnected();
}

void CCommunicationChannelTcpIp::onAcceptFailed(const std::shared_ptr<platform::TcpListener>& listener,
                                                const std::string& reason)
{
    BTI::CMutexGuard guard(getMutex());
    if (listener != m_listener) {
        // The listening socket was closed under the pending accept.
        return;
    }
    // The host refuses to accept (out of descriptors, for example): see NOTE 2.
    TCSI_ASSERT(m_state == kListening);
    traceError("Cannot accept a PC connection: " + (reason.empty() ? std::string("accept failed") : reason));
    shutDownSockets();
    m_state = kClosed;
}

bool CCommunicationChannelTcpIp::nextReceiveSpace(const std::shared_ptr<CReceiveRing>& ring, char*& space,
                                                  std::size_t& room)
{
    BTI::CMutexGuard guard(getMutex());
    if (ring != m_ring) {
        // The connection ended meanwhile; the ring's new connection has a worker of its own.
        return false;
    }
    if (ring->isFull()) {
        // See NOTE 4.
        m_receivingAhead = false;
        return false;
    }
    space = ring->freeSpace(room);
    return true;
}

bool CCommunicationChannelTcpIp::onReceived(const std::shared_ptr<CReceiveRing>& ring, std::int32_t count, char*& space,
                                            std::size_t& room)
{
    BTI::CMutexGuard guard(getMutex());
    if (ring != m_ring) {
        return false;
    }
    if (count <= 0) {
        m_receivingAhead = false;
        m_receiveEnded = true;
        if (m_receiveBuffer != nullptr) {
            // The receive waits for bytes that will not come: the connection has ended.
            TCSI_ASSERT(m_state == kReceiving || m_state == kReceivingAndSending);
            close();
        }
        return false;
    }
    ring->commit(static_cast<std::size_t>(count));
    serveReceive();
    // The user may have closed the channel from its notification: the ring tells.
    return nextReceiveSpace(ring, space, room);
}

void CCommunicationChannelTcpIp::onSendCompleted(const std::shared_ptr<platform::TcpConnection>& connection,
                                                 std::int32_t count)
{
    BTI::CMutexGuard guard(getMutex());
    if (connection != m_connection) {
        return;
    }
    switch (m_state) {
    case kSending:
        m_state = kConnected;
        break;
    case kReceivingAndSending:
        m_state = kReceiving;
        break;
    default:
        TCSI_ASSERT(false);
    }
    notifySent(count);
}

void CCommunicationChannelTcpIp::onSendFailed(const std::shared_ptr<platform::TcpConnection>& connection)
{
    BTI::CMutexGuard guard(getMutex());
    if (connection != m_connection) {
        return;
    }
    TCSI_ASSERT(m_state == kSending || m_state == kReceivingAndSending);
    close();
}

} // namespace UCSWin32

// NOTE 1: a framework thread cannot be deleted from outside while it waits for events, so the
// destructor has each worker's thread end itself: after the sockets are shut down, every call a
// worker is in returns at once; a barrier event behind its queued requests shows that the worker
// is idle, so the worker can go; then the thread's end event makes the thread end and delete
// itself. Once the framework has ended, the threads are gone already and a worker might still be
// inside a socket call: the channel must go first.
//
// NOTE 2: accepting fails on this host for the one client that was coming (passed over by the
// listener itself) or when the host runs out of resources. Trying again at once would fail again
// at once, so the channel stops listening and says why. It stays closed for the user, who still
// counts it open (as after a failed bind): a close and an open by the user listen afresh.
//
// NOTE 3: a send buffer belongs to the channel's user, who may release or reuse it as soon as it
// hears that the connection ended. So the send worker makes its socket calls inside a gate, and
// only while the connection is not shut down; a local close shuts the sockets down (which ends a
// blocked call at once) and then passes the gate before it tells the user. The worker never
// takes the channel's lock inside its gate, and a close never runs inside it, so the two cannot
// wait for each other. A receive buffer needs no gate: only the channel's lock holder writes into
// it, from the ring.
//
// NOTE 4: the receiving worker stays in its receive loop for as long as the connection lasts and
// the ring has room, so that bytes the peer sends are in the ring before the user asks for them:
// a user that reads a frame header and then its payload finds the payload there and is served on
// its own thread at once, and the worker wakes once for every piece the socket delivers, not for
// every request. A full ring stops the loop (the peer's sending then waits for TCP's window); a
// receive that leaves a quarter of the ring free starts the loop again. Starting it as soon as a
// single byte is free would wake the worker for every request of a peer that sends faster than
// the user reads, to receive the few bytes that request took: three wake-ups a frame.
//
// NOTE 5: a send that the socket takes whole at once, as it takes the link's frames whenever the
// peer keeps reading, is complete on the caller's thread before send returns, without a trip to
// the send worker and back. Only the part that the socket cannot take now goes to the worker,
// whose blocking send waits for the peer; the user hears of the send once, when all of it went.

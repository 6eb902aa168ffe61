#include "host_link/UCSWin32/CCommunicationChannelTcpIp.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwState.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwThreadPresets.h"
#include "host_link/UCSWin32/UcsEvents.h"
#include "host_link/UCSWin32/UcsTrace.h"
#include "io/IOPI/IIOPointMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/PlatformThread.h"
#include "platform/TcpConnection.h"
#include "platform/TcpListener.h"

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
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault)->writeString(text);
    }
}

} // namespace

// A worker: runs the blocking socket calls that the channel posts to it, one at a time on its
// own thread, and reports each end to the channel. Owned by the channel.
class CCommunicationChannelTcpIp::CHelper : public FwReactive {
public:
    explicit CHelper(FwThread* thread);
    ~CHelper() override;

    void setChannel(CCommunicationChannelTcpIp* channel) { m_channel = channel; }
    void postAccept(std::shared_ptr<platform::TcpListener> listener);
    void postReceive(std::shared_ptr<platform::TcpConnection> connection, void* buffer, std::int32_t length);
    void postSend(std::shared_ptr<platform::TcpConnection> connection, const void* buffer, std::int32_t length);

private:
    // The one state, running: every request is handled there.
    std::int32_t onRunning(std::int32_t eventId);
    void acceptConnection(const evUCSWin32Accept& request);
    void receiveAll(const evUCSWin32Receive& request);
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
                                                      void* buffer, std::int32_t length)
{
    TCSI_ASSERT(send(new evUCSWin32Receive(std::move(connection), buffer, length)));
}

void CCommunicationChannelTcpIp::CHelper::postSend(std::shared_ptr<platform::TcpConnection> connection,
                                                   const void* buffer, std::int32_t length)
{
    TCSI_ASSERT(send(new evUCSWin32Send(std::move(connection), buffer, length)));
}

std::int32_t CCommunicationChannelTcpIp::CHelper::onRunning(std::int32_t eventId)
{
    FwEvent* event = getCurrentEvent();
    switch (eventId) {
    case evUCSWin32Accept::kId:
        acceptConnection(*static_cast<evUCSWin32Accept*>(event));
        return kConsumed;
    case evUCSWin32Receive::kId:
        receiveAll(*static_cast<evUCSWin32Receive*>(event));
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

void CCommunicationChannelTcpIp::CHelper::receiveAll(const evUCSWin32Receive& request)
{
    auto* bytes = static_cast<char*>(request.buffer);
    std::int32_t received = 0;
    {
        // Once the connection is shut down the buffer may be gone: see NOTE 3.
        std::lock_guard transfer(m_channel->m_receiveGate);
        while (received < request.length && !request.connection->isShutDown()) {
            std::int32_t count = request.connection->receive(bytes + received,
                                                             static_cast<std::uint32_t>(request.length - received));
            if (count <= 0) {
                break;
            }
            received += count;
        }
    }
    if (received == request.length) {
        m_channel->onReceiveCompleted(request.connection, request.length);
    } else {
        m_channel->onReceiveFailed(request.connection);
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
        m_channel->onSendCompleted(request.connection, request.length);
    } else {
        m_channel->onSendFailed(request.connection);
    }
}

CCommunicationChannelTcpIp::CCommunicationChannelTcpIp(const std::string& name, std::uint16_t port,
                                                       const std::string& portFile,
                                                       ListenFailureReport reportListenFailure)
    : m_name(name), m_port(port), m_portFile(portFile), m_reportListenFailure(std::move(reportListenFailure))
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
    m_acceptReceiveWorker->postReceive(m_connection, buffer, static_cast<std::int32_t>(length));
}

void CCommunicationChannelTcpIp::doSend(const void* data, std::uint32_t length)
{
    TCSI_ASSERT(length <= static_cast<std::uint32_t>(INT32_MAX));
    switch (m_state) {
    case kConnected:
        m_state = kSending;
        break;
    case kReceiving:
        m_state = kReceivingAndSending;
        break;
    default:
        TCSI_ASSERT(false);
    }
    m_sendWorker->postSend(m_connection, data, static_cast<std::int32_t>(length));
}

bool CCommunicationChannelTcpIp::startListening()
{
    std::string reason;
    m_listener = platform::TcpListener::listenLoopback(m_port, reason);
    if (m_listener == nullptr) {
        // Traced, so that a port held by another program does not leave a silent dead link.
        traceError("Cannot listen for the PC on 127.0.0.1 port " + std::to_string(m_port) + ": " + reason);
        if (m_reportListenFailure) {
            m_reportListenFailure(m_port, reason);
        }
        return false;
    }
    m_port = m_listener->getPort();
    writePortFile(m_port);
    return true;
}

void CCommunicationChannelTcpIp::writePortFile(std::uint16_t port)
{
    if (m_portFile.empty() || port == m_writtenPort) {
        return;
    }
    // Written aside and renamed, so that a reader never sees half a number.
    const std::string partial = m_portFile + ".partial";
    {
        std::ofstream file(partial, std::ios::trunc);
        file << port << '\n';
        if (!file.flush()) {
            traceError("Cannot write the PC link's port file " + partial);
            return;
        }
    }
    if (std::rename(partial.c_str(), m_portFile.c_str()) != 0) {
        traceError("Cannot write the PC link's port file " + m_portFile);
        return;
    }
    m_writtenPort = port;
}

void CCommunicationChannelTcpIp::waitUntilTransfersLeft()
{
    // The sockets are shut down, so a worker inside a transfer is on its way out; one that has
    // not begun yet sees the shutdown and leaves the buffer alone.
    { std::lock_guard receiving(m_receiveGate); }
    { std::lock_guard sending(m_sendGate); }
}

void CCommunicationChannelTcpIp::shutDownSockets()
{
    // The workers hold their own references: the descriptors close when they are back.
    if (m_connection != nullptr) {
        m_connection->shutdown();
        m_connection.reset();
    }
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

void CCommunicationChannelTcpIp::onReceiveCompleted(const std::shared_ptr<platform::TcpConnection>& connection,
                                                    std::int32_t count)
{
    BTI::CMutexGuard guard(getMutex());
    if (connection != m_connection) {
        return;
    }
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
    notifyReceived(count);
}

void CCommunicationChannelTcpIp::onReceiveFailed(const std::shared_ptr<platform::TcpConnection>& connection)
{
    BTI::CMutexGuard guard(getMutex());
    if (connection != m_connection) {
        return;
    }
    TCSI_ASSERT(m_state == kReceiving || m_state == kReceivingAndSending);
    close();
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
// NOTE 3: a receive or send buffer belongs to the channel's user, who may release or reuse it as
// soon as it hears that the connection ended. So a worker makes its socket calls inside a gate,
// and only while the connection is not shut down; a local close shuts the sockets down (which
// ends a blocked call at once) and then passes both gates before it tells the user. A worker
// never takes the channel's lock inside its gate, and a close never runs inside one, so the two
// cannot wait for each other.

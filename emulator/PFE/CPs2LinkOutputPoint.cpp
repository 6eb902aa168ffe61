/*
 * Bridges an emulated serial line to one TCP peer on the loopback. registerPoints starts a thread
 * that accepts a peer and feeds its bytes through putBytes into m_buffer; read takes them at once
 * or leaves a request that a later putBytes completes. In the other direction onWritten passes the
 * machine's bytes on to the peer's socket. m_mutex guards the buffer, the pending read and m_peer,
 * and is released before callbacks, socket calls and the join.
 */
#include "emulator/PFE/CPs2LinkOutputPoint.h"

#include "emulator/PFE/PFETrace.h"
#include "io/IOPI/points/IUartDeviceCB.h"
#include "platform/TcpConnection.h"
#include "platform/TcpListener.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

namespace PFE {

namespace {

std::mutex g_ps2SettingsMutex;
CPs2LinkOutputPoint::BridgeSettings g_ps2Settings;

void tracePs2(std::int32_t level, const std::string& text)
{
    g_trace.line(level, text);
}

} // namespace

void CPs2LinkOutputPoint::configureBridge(BridgeSettings settings)
{
    std::lock_guard lock(g_ps2SettingsMutex);
    g_ps2Settings = std::move(settings);
}

CPs2LinkOutputPoint::CPs2LinkOutputPoint()
{
    attachWriter(this);
}

CPs2LinkOutputPoint::~CPs2LinkOutputPoint()
{
    // Set before the shutdowns, so that the bridge thread, once its accept fails, sees an intended
    // end and leaves without an Error trace.
    m_ending.store(true);
    std::shared_ptr<platform::TcpListener> listener;
    std::shared_ptr<platform::TcpConnection> peer;
    {
        std::lock_guard lock(m_mutex);
        listener = m_listener;
        peer = m_peer;
    }
    if (listener != nullptr) {
        listener->shutdown();
    }
    if (peer != nullptr) {
        peer->shutdown();
    }
    // Joined without holding m_mutex: the bridge thread locks it to reset m_peer on its way out
    // and could not finish otherwise.
    if (m_bridge.joinable()) {
        m_bridge.join();
    }
    attachWriter(nullptr);
}

bool CPs2LinkOutputPoint::registerPoints()
{
    const bool registered = CUartOutputPoint::registerPoints();
    BridgeSettings settings;
    {
        std::lock_guard lock(g_ps2SettingsMutex);
        settings = g_ps2Settings;
    }
    // A negative port starts nothing. joinable stays true once a bridge was started, so a repeated
    // call starts no second one; after a failed listen it tries again.
    if (settings.port >= 0 && !m_bridge.joinable()) {
        startBridge(settings);
    }
    return registered;
}

void CPs2LinkOutputPoint::startBridge(const BridgeSettings& settings)
{
    std::string reason;
    const auto wanted = static_cast<std::uint16_t>(settings.port);
    std::shared_ptr<platform::TcpListener> listener = platform::TcpListener::listenLoopback(wanted, reason);
    if (listener == nullptr) {
        tracePs2(TCSI::kTraceError,
                 "Cannot listen for the uartPS2 peer on 127.0.0.1 port " + std::to_string(wanted) + ": " + reason);
        if (settings.failed) {
            settings.failed(wanted, reason);
        }
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_listener = listener;
    }
    m_bridgePort.store(listener->getPort());
    const bool written = writePortFile(settings.portFile, listener->getPort());
    if (settings.listening) {
        // An empty path tells the callback that no port file was written, whether none was
        // configured or writing failed; the bridge starts in either case.
        settings.listening(listener->getPort(), written ? settings.portFile : std::string());
    }
    // Started last: runBridge reads m_listener without the lock, which works because it is set
    // before the thread exists and not changed afterwards.
    m_bridge = std::thread([this] { runBridge(); });
}

bool CPs2LinkOutputPoint::writePortFile(const std::string& portFile, std::uint16_t port)
{
    if (portFile.empty()) {
        return false;
    }
    // Written aside and renamed, so that a reader never sees half a number.
    const std::string partial = portFile + ".partial";
    {
        std::ofstream file(partial, std::ios::trunc);
        file << port << '\n';
        if (!file.flush()) {
            tracePs2(TCSI::kTraceError, "Cannot write the uartPS2 port file " + partial);
            return false;
        }
    }
    if (std::rename(partial.c_str(), portFile.c_str()) != 0) {
        tracePs2(TCSI::kTraceError, "Cannot write the uartPS2 port file " + portFile);
        return false;
    }
    return true;
}

void CPs2LinkOutputPoint::runBridge()
{
    std::vector<char> chunk(4096);
    while (!m_ending.load()) {
        std::string error;
        std::shared_ptr<platform::TcpConnection> peer = m_listener->accept(error);
        if (peer == nullptr) {
            if (!m_ending.load()) {
                tracePs2(TCSI::kTraceError, "The uartPS2 bridge stops accepting: " + error);
            }
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            m_peer = peer;
        }
        // Covers a peer accepted while the destructor runs: if the destructor copied m_peer before
        // it was stored above, it cannot shut this one down, and a blocked receive would hold up
        // the join.
        if (m_ending.load()) {
            peer->shutdown();
        }
        tracePs2(TCSI::kTraceInfo, "uartPS2: a peer connected");
        for (;;) {
            const std::int32_t count = peer->receive(chunk.data(), static_cast<std::uint32_t>(chunk.size()));
            if (count <= 0) {
                break;
            }
            putBytes(chunk.data(), static_cast<std::uint32_t>(count));
        }
        {
            std::lock_guard lock(m_mutex);
            m_peer.reset();
        }
        peer->shutdown();
        tracePs2(TCSI::kTraceInfo, "uartPS2: the peer went");
    }
}

bool CPs2LinkOutputPoint::isPeerConnected()
{
    std::lock_guard lock(m_mutex);
    return m_peer != nullptr;
}

bool CPs2LinkOutputPoint::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_buffer.clear();
        m_target = nullptr;
        m_length = 0;
        m_overflowTraced = false;
    }
    return CUartOutputPoint::close();
}

std::uint32_t CPs2LinkOutputPoint::read(char* buffer, std::uint32_t length)
{
    {
        std::lock_guard lock(m_mutex);
        // All or nothing: with 3 bytes buffered, a read of 5 returns 0 and takes none; when 2 more
        // arrive, putBytes copies all 5 and calls the callback. Until then the caller's buffer
        // must stay valid, since only its address is kept.
        if (m_buffer.size() < length) {
            // A new read replaces one still pending.
            m_target = buffer;
            m_length = length;
            return 0;
        }
        std::memcpy(buffer, m_buffer.data(), length);
        m_buffer.erase(0, length);
        // A short read can complete while a longer one is pending, say 4 bytes wanted after 10
        // with 5 buffered; the older request is then dropped.
        m_target = nullptr;
        m_length = 0;
    }
    if (IOPI::IUartDeviceCB* callback = getUartCB()) {
        callback->onDataReceived();
    }
    return length;
}

void CPs2LinkOutputPoint::putBytes(const char* data, std::uint32_t length)
{
    bool completed = false;
    bool overflow = false;
    std::size_t dropped = 0;
    {
        std::lock_guard lock(m_mutex);
        // Cannot go below zero, since the append is capped to it. With 65530 bytes waiting and 10
        // arriving, room is 6 and the last 4 are dropped.
        const std::size_t room = kReceiveBufferSize - m_buffer.size();
        const std::size_t kept = std::min<std::size_t>(room, length);
        m_buffer.append(data, kept);
        if (kept < length) {
            dropped = length - kept;
            // One Warning for a run of drops: the flag stays set until a pending read completes
            // here or the line is closed.
            overflow = !m_overflowTraced;
            m_overflowTraced = true;
        }
        if (m_target != nullptr && m_buffer.size() >= m_length) {
            std::memcpy(m_target, m_buffer.data(), m_length);
            m_buffer.erase(0, m_length);
            m_target = nullptr;
            m_length = 0;
            m_overflowTraced = false;
            completed = true;
        }
    }
    if (overflow) {
        tracePs2(TCSI::kTraceWarning,
                 "uartPS2: the receive buffer is full, peer bytes dropped: " + std::to_string(dropped));
    }
    // Called after the lock is released: a callback that reads again at once locks m_mutex, which
    // is not recursive.
    if (completed) {
        if (IOPI::IUartDeviceCB* callback = getUartCB()) {
            callback->onDataReceived();
        }
    }
}

void CPs2LinkOutputPoint::onWritten(std::uint32_t length)
{
    std::string bytes(length, '\0');
    const std::uint32_t taken = takeBytes(bytes.data(), length);
    bytes.resize(taken);
    std::shared_ptr<platform::TcpConnection> peer;
    {
        // The copy keeps the connection alive if the bridge thread resets m_peer meanwhile, and
        // lets the send run without holding up putBytes.
        std::lock_guard lock(m_mutex);
        peer = m_peer;
    }
    if (peer == nullptr || bytes.empty()) {
        return;
    }
    // A peer that does not read must not hold the machine's thread: what its socket does not
    // take at once is lost, as on a serial line without a listener.
    const std::int32_t sent = peer->sendAvailable(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if (sent >= 0 && static_cast<std::size_t>(sent) < bytes.size()) {
        tracePs2(TCSI::kTraceWarning, "uartPS2: the peer does not read, bytes dropped: " +
                                          std::to_string(bytes.size() - static_cast<std::size_t>(sent)));
    }
}

} // namespace PFE

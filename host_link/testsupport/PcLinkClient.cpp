#include "host_link/testsupport/PcLinkClient.h"

#include "platform/TcpConnection.h"

#include <algorithm>

namespace pclink {

namespace {

constexpr std::uint8_t kCsiType = 2;
// As large as the reference server's buffer, so that a long message takes few reads.
constexpr std::size_t kReadBufferSize = 256 * 1024;

// The time from now until the deadline, none once it has passed.
std::chrono::milliseconds timeLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

} // namespace

PcLinkClient::~PcLinkClient()
{
    disconnect();
}

bool PcLinkClient::connect(std::uint16_t port)
{
    disconnect();
    std::shared_ptr<platform::TcpConnection> connection = platform::TcpConnection::connectLoopback(port);
    if (connection == nullptr) {
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        m_link = LinkDemultiplexer();
        m_csi = CsiResponseParser();
        m_closed = false;
    }
    m_connection = connection;
    m_reader = std::thread([this, connection] { readLoop(connection); });
    return true;
}

bool PcLinkClient::connectServed(std::uint16_t port, std::chrono::milliseconds wait)
{
    using std::chrono::milliseconds;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (timeLeft(deadline) > milliseconds(0)) {
        if (connect(port) && sendEcho()) {
            // Port notices may come first: the machine remembers the hello of an earlier PC.
            while (std::optional<std::string> control = receive(kControlType, timeLeft(deadline))) {
                if (*control == encodeValues({kControlEcho})) {
                    return true;
                }
            }
            if (!isClosedByPeer()) {
                return false;
            }
        }
        disconnect();
        // The machine is between two connections: try again shortly.
        std::this_thread::sleep_for(milliseconds(20));
    }
    return false;
}

void PcLinkClient::disconnect()
{
    if (m_connection != nullptr) {
        // Wakes the reader thread from its receive.
        m_connection->shutdown();
    }
    if (m_reader.joinable()) {
        m_reader.join();
    }
    m_connection.reset();
}

bool PcLinkClient::isClosedByPeer() const
{
    std::lock_guard lock(m_mutex);
    return m_closed;
}

void PcLinkClient::readLoop(std::shared_ptr<platform::TcpConnection> connection)
{
    std::vector<char> buffer(kReadBufferSize);
    for (;;) {
        const std::int32_t count = connection->receive(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        std::lock_guard lock(m_mutex);
        if (count <= 0) {
            m_closed = true;
            m_changed.notify_all();
            return;
        }
        // A waiting receive has something new to look at only when a message is complete: the
        // reads within a long message wake nobody.
        if (m_link.feed(std::string_view(buffer.data(), static_cast<std::size_t>(count))) != 0) {
            m_changed.notify_all();
        }
    }
}

bool PcLinkClient::send(std::uint8_t type, std::string_view message)
{
    return sendRaw(isMonitorType(type) ? encodeMonitorMessage(type, message) : encodeMessage(type, message));
}

bool PcLinkClient::sendRaw(std::string_view bytes)
{
    if (m_connection == nullptr) {
        return false;
    }
    return m_connection->send(bytes.data(), static_cast<std::uint32_t>(bytes.size())) ==
           static_cast<std::int32_t>(bytes.size());
}

std::optional<std::string> PcLinkClient::receive(std::uint8_t type, std::chrono::milliseconds wait)
{
    std::optional<std::string> message;
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, wait, [&] {
        message = m_link.take(type);
        return message.has_value() || m_closed;
    });
    return message;
}

std::optional<std::vector<PortNotice>> PcLinkClient::helloNotices(std::chrono::milliseconds wait)
{
    if (!sendHello() || !sendEcho()) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::vector<PortNotice> notices;
    for (;;) {
        std::optional<std::string> message = receive(kControlType, timeLeft(deadline));
        if (!message) {
            return std::nullopt;
        }
        if (*message == encodeValues({kControlEcho})) {
            return notices;
        }
        std::optional<PortNotice> notice = decodePortNotice(*message);
        if (!notice) {
            return std::nullopt;
        }
        notices.push_back(*notice);
    }
}

std::optional<std::string> PcLinkClient::receiveText(std::uint8_t type, std::chrono::milliseconds wait)
{
    std::optional<std::string> message = receive(type, wait);
    return message ? decodeString(*message) : std::nullopt;
}

bool PcLinkClient::sendCsiScript(std::string_view script)
{
    return send(kCsiType, encodeCsiCommand(script));
}

std::optional<std::string> PcLinkClient::receiveCsiResponse(std::chrono::milliseconds wait)
{
    std::optional<std::string> body;
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, wait, [&] {
        while (std::optional<std::string> piece = m_link.take(kCsiType)) {
            m_csi.feed(*piece);
        }
        body = m_csi.next();
        return body.has_value() || m_closed;
    });
    return body;
}

std::size_t PcLinkClient::malformedCsiResponses() const
{
    std::lock_guard lock(m_mutex);
    return m_csi.malformedCount();
}

} // namespace pclink

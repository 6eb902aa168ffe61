#include "platform/TcpConnection.h"

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace platform {

std::shared_ptr<TcpConnection> TcpConnection::connectLoopback(std::uint16_t port)
{
    int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (descriptor < 0) {
        return nullptr;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int result = 0;
    do {
        result = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_shared<TcpConnection>(descriptor);
}

TcpConnection::TcpConnection(int descriptor) : m_descriptor(descriptor)
{
    // See NOTE 3. Best effort: without it the link is slower, not wrong.
    int on = 1;
    ::setsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

TcpConnection::~TcpConnection()
{
    ::close(m_descriptor);
}

std::int32_t TcpConnection::receive(void* buffer, std::uint32_t length)
{
    for (;;) {
        ssize_t count = ::recv(m_descriptor, buffer, length, 0);
        if (count >= 0) {
            return static_cast<std::int32_t>(count);
        }
        if (errno != EINTR) {
            return -1;
        }
    }
}

std::int32_t TcpConnection::send(const void* data, std::uint32_t length)
{
    // A signal may cut a blocking send short; the rest follows (see NOTE 2).
    return sendBytes(data, length, MSG_NOSIGNAL);
}

std::int32_t TcpConnection::sendAvailable(const void* data, std::uint32_t length)
{
    if (m_shutDown.load()) {
        return -1;
    }
    return sendBytes(data, length, MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Sends until all went, the socket takes no more without waiting (only with MSG_DONTWAIT), or the
// connection fails (-1); a send cut short by a signal goes on.
std::int32_t TcpConnection::sendBytes(const void* data, std::uint32_t length, int flags)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t sent = 0;
    while (sent < length) {
        ssize_t count = ::send(m_descriptor, bytes + sent, length - sent, flags);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (flags & MSG_DONTWAIT) != 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        if (count <= 0) {
            return -1;
        }
        sent += static_cast<std::uint32_t>(count);
    }
    return static_cast<std::int32_t>(sent);
}

bool TcpConnection::setReceiveTimeout(std::uint32_t ms)
{
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(ms / 1000);
    timeout.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
    return ::setsockopt(m_descriptor, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) == 0;
}

void TcpConnection::shutdown()
{
    m_shutDown.store(true);
    ::shutdown(m_descriptor, SHUT_RDWR);
}

} // namespace platform

// NOTE 1: closing a descriptor that another thread is blocked on does not wake that thread on
// this host, and the number may be handed to the next socket or file opened meanwhile, so that
// the blocked call would go on with a stranger's descriptor. Shutting the connection down wakes
// the blocked call instead; the descriptor itself is closed by the destructor, which runs when
// the last holder (the worker inside the call holds one) has let go.
//
// NOTE 2: the machine's send either takes the whole buffer or fails. A blocking send on this
// host may return early with part of the buffer when a signal arrives (SIGINT and SIGTERM are
// caught for the orderly termination), which is no failure of the connection.
//
// NOTE 3: the link carries small frames, each written on its own, and a peer that waits for an
// answer before it writes again. With Nagle's algorithm a small write waits while an earlier one
// is not yet acknowledged, and the peer may hold its acknowledgement back for tens of
// milliseconds: a message of several frames would stall that long between them. Both ends of
// every connection made here therefore send at once.

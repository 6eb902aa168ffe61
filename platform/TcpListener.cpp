#include "platform/TcpListener.h"

#include "platform/TcpConnection.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

std::string hostReason(const char* step, int error)
{
    return std::string(step) + ": " + std::strerror(error);
}

// Failures of accept that concern only the one client that was on its way in: the listener goes
// on with the next (the host's manual asks callers to retry on these).
bool isPassingFailure(int error)
{
    switch (error) {
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
        return true;
    default:
        return false;
    }
}

} // namespace

std::shared_ptr<TcpListener> TcpListener::listenLoopback(std::uint16_t port, std::string& error)
{
    int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (descriptor < 0) {
        error = hostReason("socket", errno);
        return nullptr;
    }
    int reuse = 1;
    if (::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse)) != 0) {
        error = hostReason("SO_REUSEADDR", errno);
        ::close(descriptor);
        return nullptr;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        error = hostReason("bind", errno);
        ::close(descriptor);
        return nullptr;
    }
    if (::listen(descriptor, 1) != 0) {
        error = hostReason("listen", errno);
        ::close(descriptor);
        return nullptr;
    }
    socklen_t length = sizeof(address);
    if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = hostReason("getsockname", errno);
        ::close(descriptor);
        return nullptr;
    }
    return std::make_shared<TcpListener>(descriptor, ntohs(address.sin_port));
}

TcpListener::TcpListener(int descriptor, std::uint16_t port) : m_descriptor(descriptor), m_port(port) {}

TcpListener::~TcpListener()
{
    ::close(m_descriptor);
}

std::shared_ptr<TcpConnection> TcpListener::accept(std::string& error)
{
    error.clear();
    for (;;) {
        int client = ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            return std::make_shared<TcpConnection>(client);
        }
        const int reason = errno;
        if (isPassingFailure(reason)) {
            continue;
        }
        // A listener that was shut down answers EINVAL: no failure of the host.
        if (reason != EINVAL) {
            error = hostReason("accept", reason);
        }
        return nullptr;
    }
}

void TcpListener::shutdown()
{
    // On this host shutting a listening socket down wakes a blocked accept (with EINVAL) and
    // refuses the clients in the backlog; the address stays bound until the descriptor closes.
    ::shutdown(m_descriptor, SHUT_RDWR);
}

} // namespace platform

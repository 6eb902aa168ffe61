#pragma once
// A TCP server socket bound to the loopback address 127.0.0.1 only, listening with a backlog of
// one. The address may be bound again at once after the listener went (SO_REUSEADDR), so a
// channel that closes and listens again, or a program started again, finds its port free. The
// holders share the object: shutdown from any thread wakes a thread blocked in accept, and the
// descriptor is closed only when the last holder lets go (as for TcpConnection).
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class TcpConnection;

class TcpListener {
public:
    // Binds 127.0.0.1 at the port (0: a free port that the host chooses) and listens. Null when
    // that fails; error then holds the host's reason.
    static std::shared_ptr<TcpListener> listenLoopback(std::uint16_t port, std::string& error);

    // Takes over a listening descriptor bound to the port.
    TcpListener(int descriptor, std::uint16_t port);
    // Closes the descriptor.
    ~TcpListener();

    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // The port it listens on.
    std::uint16_t getPort() const { return m_port; }
    // Waits for the next client: its connection, or null when the listener was shut down or the
    // host cannot accept (error then holds the reason; empty after a shutdown).
    std::shared_ptr<TcpConnection> accept(std::string& error);
    // Stops listening: a thread blocked in accept returns at once with null, later accepts
    // fail, and clients waiting in the backlog are refused.
    void shutdown();

private:
    int m_descriptor;
    std::uint16_t m_port;
};

} // namespace platform

#pragma once
// One end of a TCP connection on the loopback address: accepted by a TcpListener, or made by
// connectLoopback for a client on this host (the tests' PC side). One thread may receive while
// another sends; shutdown from any thread wakes both. The holders share the object: its
// descriptor is closed only when the last holder lets go, so a worker that is inside a call when
// another thread shuts the connection down returns from it before the descriptor is released
// (see NOTE 1 in TcpConnection.cpp).
#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

class TcpConnection {
public:
    // A connection to 127.0.0.1 at the port; null when nobody accepts there.
    static std::shared_ptr<TcpConnection> connectLoopback(std::uint16_t port);

    // Takes over a connected descriptor, which from then on sends small writes at once, without
    // Nagle's delay (see NOTE 3 in TcpConnection.cpp).
    explicit TcpConnection(int descriptor);
    // Closes the descriptor.
    ~TcpConnection();

    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Waits for bytes and takes at most length of them: the count taken (above 0), 0 when the
    // peer closed or the connection was shut down, -1 on an error or when the receive time-out
    // passed.
    std::int32_t receive(void* buffer, std::uint32_t length);
    // Hands the whole buffer to the connection, waiting while the peer takes no data: length
    // when all of it went, -1 when the connection failed or was shut down first. Never raises
    // SIGPIPE.
    std::int32_t send(const void* data, std::uint32_t length);
    // Hands as much of the buffer to the connection as it takes without waiting: the count taken
    // (0 when the socket's buffer is full), -1 when the connection failed or was shut down.
    // Never raises SIGPIPE.
    std::int32_t sendAvailable(const void* data, std::uint32_t length);
    // Lets receive give up after ms milliseconds without data (0: wait without limit).
    bool setReceiveTimeout(std::uint32_t ms);
    // Ends both directions: a call blocked in receive or send returns at once, later calls fail.
    // The descriptor stays until the last holder lets go.
    void shutdown();
    // Whether shutdown was called.
    bool isShutDown() const { return m_shutDown.load(); }

private:
    std::int32_t sendBytes(const void* data, std::uint32_t length, int flags);

    int m_descriptor;
    std::atomic<bool> m_shutDown{false};
};

} // namespace platform

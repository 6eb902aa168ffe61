#pragma once
// The requests that the TCP channel posts to its two workers; each class takes its events from a
// pool of its own (8 blocks). An event holds the socket it concerns, so the socket's descriptor
// outlives the blocking call that the worker makes on it, and a receive holds the ring it fills.
// A send's buffer belongs to the channel's user, who keeps it alive until the matching
// notification. Package-internal.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace platform {
class TcpConnection;
class TcpListener;
}

namespace UCSWin32 {

class CReceiveRing;

// Wait for the next client on the listening socket.
class evUCSWin32Accept : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 1201;
    explicit evUCSWin32Accept(std::shared_ptr<platform::TcpListener> listener)
        : FwEvent(kId), listener(std::move(listener))
    {
    }
    std::shared_ptr<platform::TcpListener> listener;
};

// Receive into the ring's free space, again and again, for as long as the channel asks for more.
class evUCSWin32Receive : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 1202;
    evUCSWin32Receive(std::shared_ptr<platform::TcpConnection> connection, std::shared_ptr<CReceiveRing> ring)
        : FwEvent(kId), connection(std::move(connection)), ring(std::move(ring))
    {
    }
    std::shared_ptr<platform::TcpConnection> connection;
    std::shared_ptr<CReceiveRing> ring;
};

// Send the whole buffer: the rest, length bytes, of a send of total bytes whose beginning the
// socket took at once.
class evUCSWin32Send : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 1203;
    evUCSWin32Send(std::shared_ptr<platform::TcpConnection> connection, const void* buffer, std::int32_t length,
                   std::int32_t total)
        : FwEvent(kId), connection(std::move(connection)), buffer(buffer), length(length), total(total)
    {
    }
    std::shared_ptr<platform::TcpConnection> connection;
    const void* buffer;
    std::int32_t length;
    std::int32_t total;
};

} // namespace UCSWin32

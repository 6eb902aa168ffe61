#pragma once
// The requests that the TCP channel posts to its two workers; each class takes its events from a
// pool of its own (8 blocks). An event holds the socket it concerns, so the socket's descriptor
// outlives the blocking call that the worker makes on it. The buffers belong to the channel's
// user, who keeps them alive until the matching notification. Package-internal.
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

// Receive exactly length bytes into the buffer.
class evUCSWin32Receive : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 1202;
    evUCSWin32Receive(std::shared_ptr<platform::TcpConnection> connection, void* buffer, std::int32_t length)
        : FwEvent(kId), connection(std::move(connection)), buffer(buffer), length(length)
    {
    }
    std::shared_ptr<platform::TcpConnection> connection;
    void* buffer;
    std::int32_t length;
};

// Send the whole buffer.
class evUCSWin32Send : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 1203;
    evUCSWin32Send(std::shared_ptr<platform::TcpConnection> connection, const void* buffer, std::int32_t length)
        : FwEvent(kId), connection(std::move(connection)), buffer(buffer), length(length)
    {
    }
    std::shared_ptr<platform::TcpConnection> connection;
    const void* buffer;
    std::int32_t length;
};

} // namespace UCSWin32

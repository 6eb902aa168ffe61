#pragma once
// Package-internal: the replies that an emulated serial device sends some time after the command
// that asked for them (a move report, a second acknowledgement). Each reply falls due a number of
// emulator ticks (10 ms each) after it was queued; the tick that makes it due hands it to the
// device's delivery function, in the order the replies were queued and outside this object's lock,
// so the device may take the expression lock and its reader's mutex there. At most kCapacity
// replies wait: the machine may send commands faster than the ticks take the replies away, and a
// reply beyond them is dropped with a Warning trace. The replies need the tick while one waits.
// Thread: queue and clear on any thread (also under the expression lock: the lock taken here is
// the innermost); the tick synchronously on the thread that sends it (the emulator's). Owned by
// its device point and built with it on the emulator's thread, the thread the receiver binds to.
#include "emulator/PFE/CMsgPFETick.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace PFE {

class CDeferredReplies : public CMsgPFETick::CMsgPFETickReceiver {
public:
    static constexpr std::size_t kMaxReplyLength = 16;
    static constexpr std::size_t kCapacity = 8;
    // Called with a reply that fell due, on the ticking thread.
    using Delivery = std::function<void(const std::uint8_t* data, std::size_t length)>;

    // owner names the device in the traces.
    CDeferredReplies(std::string owner, Delivery delivery);
    ~CDeferredReplies() override;

    // Queues a copy of the reply, due at the ticks-th tick from now (at least the next one).
    // False, with a Warning trace, when kCapacity replies wait already or the reply is too long.
    bool queue(const std::uint8_t* data, std::size_t length, std::uint32_t ticks);
    // Drops every waiting reply.
    void clear();
    std::size_t waiting() const;

    void onMsgPFETick(CMsgPFETick* message) override;

private:
    struct Reply {
        std::array<std::uint8_t, kMaxReplyLength> bytes{};
        std::size_t length = 0;
        std::uint32_t ticksLeft = 0;
    };

    const std::string m_owner;
    const Delivery m_delivery;
    mutable std::mutex m_mutex;
    // Guarded by m_mutex: the first m_count entries wait, oldest first.
    std::array<Reply, kCapacity> m_replies{};
    std::size_t m_count = 0;
};

} // namespace PFE

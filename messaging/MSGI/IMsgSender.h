#pragma once
// The sending end of one channel. Each message class nests a sender that builds the message
// from its fields and sends it with this base. A sender belongs to the framework thread that
// constructs it; one made on the framework's main thread or on an unknown thread finds the
// sending thread at every send, and there the thread must be a registered framework thread.
#include "messaging/MSGI/IMessage.h"

#include <cstdint>
#include <mutex>
#include <string>

class FwThread;

namespace MMU {
class CUntypedMemPool;
}

namespace MSGI {

class IMsgChannel;

class IMsgSender {
public:
    // A null channel stops the program. Registers at the channel's sender list.
    explicit IMsgSender(IMsgChannel* channel);
    virtual ~IMsgSender();

    IMsgSender(const IMsgSender&) = delete;
    IMsgSender& operator=(const IMsgSender&) = delete;

    // Sends the message on the channel (key 0: every receiver) and returns its serial number;
    // the channel's result goes to delivered when that is not null. A message without a
    // reference is freed by the channel when nobody keeps it. Sending from the framework's main
    // thread or from a thread the thread manager does not know stops the program.
    std::uint32_t send(IMessage* message, IMessage::ReceiverKey key = 0, bool* delivered = nullptr);

    IMsgChannel* getChannel() const { return m_channel; }
    // The framework thread bound at construction; null when none was.
    FwThread* getThread() const { return m_thread; }
    // The run-time class name of the sending object, computed on the first call.
    const std::string& getName() const;
    // A number that no other sender of the process has had (the first sender gets 1). Unlike
    // the address, it is never taken again by a later sender.
    std::uint64_t getIdentity() const { return m_identity; }

protected:
    // The blocks that a sender of input that comes in bursts (console keys, knobs) leaves in its
    // class's pool for the class's other senders: it drops an event rather than take them.
    static constexpr std::uint32_t kBurstReserve = 2;
    // True when the pool has more than kBurstReserve blocks free.
    static bool leavesBurstReserve(const MMU::CUntypedMemPool& pool);

private:
    IMsgChannel* m_channel;
    mutable std::string m_name;
    mutable std::once_flag m_nameOnce;
    FwThread* m_thread = nullptr;
    std::uint64_t m_identity;
};

} // namespace MSGI

#pragma once
// The senders bound to one channel, without duplicates, in the order of registration. Guarded by
// its channel's mutex; owned by the channel.
#include <cstdint>
#include <vector>

namespace MSGI {

class IMsgSender;

class IMsgSenderList {
public:
    // A null sender stops the program; a sender is added once.
    void addSender(IMsgSender* sender);
    void removeSender(IMsgSender* sender);
    std::uint32_t getCount() const { return static_cast<std::uint32_t>(m_senders.size()); }

private:
    std::vector<IMsgSender*> m_senders;
};

} // namespace MSGI

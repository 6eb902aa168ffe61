#pragma once
// The way of one port and its writers to the frame sender of the port's context, which can be cut:
// a port still open when the serial-protocol manager goes stays with its user, and so may writers
// that the user holds; once cut, what they flush is dropped instead of reaching a sender that is
// gone. Thread: any; the cut waits for a hand-over under way. Shared by the port and its writers.
#include "host_link/SPDS/CSpdSender.h"

#include <mutex>
#include <utility>

namespace SPDS {

class CSpdPortSender final : public CSpdSender {
public:
    // The target is borrowed until cutOff.
    explicit CSpdPortSender(CSpdSender& target) : m_target(&target) {}

    void sendMessage(std::uint8_t type, std::string data, const std::shared_ptr<SPDI::IProtokollCB>& callback) override
    {
        std::lock_guard lock(m_mutex);
        if (m_target != nullptr) {
            m_target->sendMessage(type, std::move(data), callback);
        }
    }
    void sendMessageWithBody(std::uint8_t type, std::string data, BTI::CByteBlock body,
                             const std::shared_ptr<SPDI::IProtokollCB>& callback) override
    {
        std::lock_guard lock(m_mutex);
        if (m_target != nullptr) {
            m_target->sendMessageWithBody(type, std::move(data), std::move(body), callback);
        }
    }
    // From now on messages are dropped; the target may go once this returns.
    void cutOff()
    {
        std::lock_guard lock(m_mutex);
        m_target = nullptr;
    }

private:
    std::mutex m_mutex;
    CSpdSender* m_target;
};

} // namespace SPDS

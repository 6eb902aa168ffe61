#pragma once
// Raises an exception by message: scripts, the PC link and the UI build it by class name. Each
// delivery reports one KVD_Info exception with the message's code, severity and text to the
// exception manager (when there is one), before the message reaches any receiver.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>
#include <utility>

namespace EXMI {

class CMsgEXMThrowException : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEXMThrowException, onMsgEXMThrowException)

    CMsgEXMThrowException() = default;
    // In the order of the sender's send.
    CMsgEXMThrowException(std::int32_t id, std::int32_t severity, std::string info)
        : m_id(id), m_info(std::move(info)), m_severity(severity)
    {
    }

    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    std::int32_t getID() const { return m_id; }
    const std::string& getInfo() const { return m_info; }
    std::int32_t getSeverity() const { return m_severity; }

private:
    std::int32_t m_id = 0;
    std::string m_info;
    std::int32_t m_severity = 0;
};

} // namespace EXMI

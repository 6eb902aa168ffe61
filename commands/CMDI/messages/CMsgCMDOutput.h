#pragma once
// One output line of a script: the trace commands of a script send it, and the user-interface
// components that started the script show the "Text" of the lines whose "SessionId" is the id of
// the session they started.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>
#include <utility>

namespace CMDI {

class CMsgCMDOutput : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgCMDOutput, onMsgCMDOutput)

    CMsgCMDOutput() = default;
    // In the order of the sender's send and of the attributes.
    CMsgCMDOutput(std::int32_t sessionId, std::string text) : m_sessionId(sessionId), m_text(std::move(text)) {}

    std::int32_t getSessionId() const { return m_sessionId; }
    const std::string& getText() const { return m_text; }

private:
    std::int32_t m_sessionId = 0;
    std::string m_text;
};

} // namespace CMDI

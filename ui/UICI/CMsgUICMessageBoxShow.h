#pragma once
// Asks the UI to show a message box of a kind ("BoxType") with a text ("Text"). The serial number
// that the sender's send returns is the box's id, with which CMsgUICMessageBoxClose closes it.
// Sent by components on their own threads (the manual speed sensor's "Footcontrol connected");
// received by the UI. Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>

namespace UICI {

class CMsgUICMessageBoxShow : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUICMessageBoxShow, onMsgUICMessageBoxShow)

    CMsgUICMessageBoxShow() = default;
    CMsgUICMessageBoxShow(std::int32_t boxType, std::string text) : m_boxType(boxType), m_text(std::move(text)) {}

    std::int32_t getBoxType() const { return m_boxType; }
    const std::string& getText() const { return m_text; }

private:
    std::int32_t m_boxType = 0;
    std::string m_text;
};

} // namespace UICI

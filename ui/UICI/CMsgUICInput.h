#pragma once
// A text the user typed in ("Text"), as the UI's input window sends it when the input is
// confirmed. Script commands (CCmdUICInput) compare it with the text they expect; a script or the
// PC link may send it by class name in place of the user. Built on the sending thread, read on the
// receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace UICI {

class CMsgUICInput : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUICInput, onMsgUICInput)

    CMsgUICInput() = default;
    explicit CMsgUICInput(std::string text) : m_text(std::move(text)) {}

    const std::string& getText() const { return m_text; }

private:
    std::string m_text;
};

} // namespace UICI

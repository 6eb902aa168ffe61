#pragma once
// Asks the UI to close the message box whose id ("BoxId") is the serial number of the
// CMsgUICMessageBoxShow that opened it. Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace UICI {

class CMsgUICMessageBoxClose : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUICMessageBoxClose, onMsgUICMessageBoxClose)

    CMsgUICMessageBoxClose() = default;
    explicit CMsgUICMessageBoxClose(std::int32_t boxId) : m_boxId(boxId) {}

    std::int32_t getBoxId() const { return m_boxId; }

private:
    std::int32_t m_boxId = 0;
};

} // namespace UICI

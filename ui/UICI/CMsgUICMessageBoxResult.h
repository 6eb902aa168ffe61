#pragma once
// The UI's answer to a message box: "BoxId" is the serial number of the CMsgUICMessageBoxShow
// that opened the box, "Result" the user's answer (EUICBoxResult): confirmed, or refused (also
// when the box was closed from outside).
// Sent by the UI, or by a script or the PC link by class name; received by the component that
// asked for the box, which compares the id with the serial number its send returned. Built on the
// sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace UICI {

enum EUICBoxResult : std::int32_t {
    eUICBoxResult_Refused = 0,
    eUICBoxResult_Confirmed = 1,
};

class CMsgUICMessageBoxResult : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUICMessageBoxResult, onMsgUICMessageBoxResult)

    CMsgUICMessageBoxResult() = default;
    CMsgUICMessageBoxResult(std::int32_t boxId, std::int32_t result) : m_boxId(boxId), m_result(result) {}

    std::int32_t getBoxId() const { return m_boxId; }
    std::int32_t getResult() const { return m_result; }

private:
    std::int32_t m_boxId = 0;
    std::int32_t m_result = 0;
};

} // namespace UICI

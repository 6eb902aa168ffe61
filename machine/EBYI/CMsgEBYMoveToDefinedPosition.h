#pragma once
// Moves the hoop to a position that the embroidery module defines by number; addressed to the
// module, which is outside this system, so no receiver takes it here.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace EBYI {

class CMsgEBYMoveToDefinedPosition : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYMoveToDefinedPosition, onMsgEBYMoveToDefinedPosition)

    CMsgEBYMoveToDefinedPosition() = default;
    explicit CMsgEBYMoveToDefinedPosition(std::int32_t positionId) : m_positionId(positionId) {}

    std::int32_t getPositionId() const { return m_positionId; }

private:
    std::int32_t m_positionId = 0;
};

} // namespace EBYI

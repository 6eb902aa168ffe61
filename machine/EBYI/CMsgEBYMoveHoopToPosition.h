#pragma once
// Moves the hoop to a position (tenths of a millimetre); addressed to the embroidery module, which
// is outside this system, so no receiver takes it here.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace EBYI {

class CMsgEBYMoveHoopToPosition : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYMoveHoopToPosition, onMsgEBYMoveHoopToPosition)

    CMsgEBYMoveHoopToPosition() = default;
    CMsgEBYMoveHoopToPosition(std::int32_t positionX, std::int32_t positionY)
        : m_positionX(positionX), m_positionY(positionY)
    {
    }

    std::int32_t getPositionX() const { return m_positionX; }
    std::int32_t getPositionY() const { return m_positionY; }

private:
    std::int32_t m_positionX = 0;
    std::int32_t m_positionY = 0;
};

} // namespace EBYI

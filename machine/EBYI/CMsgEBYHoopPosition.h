#pragma once
// A position of the hoop in tenths of a millimetre, sent by the script command that asks the hoop
// interface for one. Nobody in this system receives it.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace EBYI {

class CMsgEBYHoopPosition : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYHoopPosition, onMsgEBYHoopPosition)

    CMsgEBYHoopPosition() = default;
    CMsgEBYHoopPosition(std::int32_t positionX, std::int32_t positionY) : m_positionX(positionX), m_positionY(positionY)
    {
    }

    std::int32_t getPositionX() const { return m_positionX; }
    std::int32_t getPositionY() const { return m_positionY; }

private:
    std::int32_t m_positionX = 0;
    std::int32_t m_positionY = 0;
};

} // namespace EBYI

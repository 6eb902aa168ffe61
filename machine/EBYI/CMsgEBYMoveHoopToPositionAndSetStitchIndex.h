#pragma once
// Moves the hoop to the position of a stitch and makes that stitch (its index over all stitches of
// the stitch data last sent) the module's current one; addressed to the embroidery module, which is
// outside this system, so no receiver takes it here.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace EBYI {

class CMsgEBYMoveHoopToPositionAndSetStitchIndex : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYMoveHoopToPositionAndSetStitchIndex, onMsgEBYMoveHoopToPositionAndSetStitchIndex)

    CMsgEBYMoveHoopToPositionAndSetStitchIndex() = default;
    CMsgEBYMoveHoopToPositionAndSetStitchIndex(std::int32_t positionX, std::int32_t positionY,
                                               std::uint32_t stitchIndex)
        : m_positionX(positionX), m_positionY(positionY), m_stitchIndex(stitchIndex)
    {
    }

    std::int32_t getPositionX() const { return m_positionX; }
    std::int32_t getPositionY() const { return m_positionY; }
    std::uint32_t getStitchIndex() const { return m_stitchIndex; }

private:
    std::int32_t m_positionX = 0;
    std::int32_t m_positionY = 0;
    std::uint32_t m_stitchIndex = 0;
};

} // namespace EBYI

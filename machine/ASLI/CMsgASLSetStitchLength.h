#pragma once
// The stitch length the regulator is to sew, in micrometres (millimetres times 1000, always
// positive). Sent by the sewing controller's stitch-regulator axis when its set-point changes;
// received by the regulator's sensor-data command. Built on the sending thread, read on the
// receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace ASLI {

class CMsgASLSetStitchLength : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgASLSetStitchLength, onMsgASLSetStitchLength)

    CMsgASLSetStitchLength() = default;
    explicit CMsgASLSetStitchLength(std::uint32_t stitchLength) : m_stitchLength(stitchLength) {}

    std::uint32_t getStitchLength() const { return m_stitchLength; }

private:
    std::uint32_t m_stitchLength = 0;
};

} // namespace ASLI

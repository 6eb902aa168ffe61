#pragma once
// Asks the touch-screen calibration to take the point shown at this position (pixels of the
// machine screen). Declared for a pointing-device control; no component of this system sends or
// receives it. The position of the last delivered message is kept for the whole process and may
// be read on any thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace PDCI {

class CMsgPDCSetCalibrationPoint : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPDCSetCalibrationPoint, onMsgPDCSetCalibrationPoint)

    CMsgPDCSetCalibrationPoint() = default;
    CMsgPDCSetCalibrationPoint(std::int32_t x, std::int32_t y) : m_x(x), m_y(y) {}

    std::int32_t getPositionX() const { return m_x; }
    std::int32_t getPositionY() const { return m_y; }

    // Keeps the position as the last delivered one, then hands the message to the receivers.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // 0 until the first delivery.
    static std::int32_t getLastPositionX();
    static std::int32_t getLastPositionY();

private:
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
};

} // namespace PDCI

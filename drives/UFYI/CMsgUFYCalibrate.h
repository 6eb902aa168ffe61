#pragma once
// Calibrates the UFY axis again. A calibration always drops the queued stepper commands; Behavior 0
// waits for the axis's main-shaft window, any other value starts at once. Received by the axis's
// handler on its thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace UFYI {

class CMsgUFYCalibrate : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUFYCalibrate, onMsgUFYCalibrate)

    CMsgUFYCalibrate() = default;
    explicit CMsgUFYCalibrate(std::int32_t behavior) : m_behavior(behavior) {}

    std::int32_t getBehavior() const { return m_behavior; }

private:
    std::int32_t m_behavior = 0;
};

} // namespace UFYI

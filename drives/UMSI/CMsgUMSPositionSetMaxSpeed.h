#pragma once
// Limits the main shaft's speed at a named position window to SpeedRpm: the window's minimum time
// becomes the time the window lasts at that speed. UseBrake lets the drive brake to hold it. Sent
// by the fabric feed and scripts; received by the drive's window bridge. Built on the sending
// thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>

namespace UMSI {

class CMsgUMSPositionSetMaxSpeed : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUMSPositionSetMaxSpeed, onMsgUMSPositionSetMaxSpeed)

    // The highest limit a window takes (rpm): the speed measuring takes any speed above it for a
    // fault, so no shaft turns that fast. The drive refuses a larger one.
    static constexpr std::uint32_t kMaxSpeedRpm = 5000;

    CMsgUMSPositionSetMaxSpeed() = default;
    CMsgUMSPositionSetMaxSpeed(std::uint32_t speedRpm, std::string windowName, bool useBrake = true)
        : m_windowName(std::move(windowName)), m_speedRpm(speedRpm), m_useBrake(useBrake)
    {
    }

    const std::string& getWindowName() const { return m_windowName; }
    std::uint32_t getSpeedRpm() const { return m_speedRpm; }
    bool getUseBrake() const { return m_useBrake; }

private:
    std::string m_windowName;
    std::uint32_t m_speedRpm = 0;
    bool m_useBrake = true;
};

} // namespace UMSI

#pragma once
// Asks the main-shaft drive to keep a named position window open at least MinTimeUs
// microseconds (0 lifts the limit); UseBrake lets the drive brake to hold it. Sent by the
// components that act inside a window (every window receiver can send it); received by the
// drive's window bridge. Built on the sending thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>

namespace UMSI {

class CMsgUMSPositionSetMinWindowTime : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUMSPositionSetMinWindowTime, onMsgUMSPositionSetMinWindowTime)

    // The longest minimum time a window takes (µs): a full turn at 1 rpm. The drive refuses a
    // longer one.
    static constexpr std::uint32_t kMaxMinTimeUs = 60000000;

    CMsgUMSPositionSetMinWindowTime() = default;
    CMsgUMSPositionSetMinWindowTime(std::uint32_t minTimeUs, std::string windowName, bool useBrake = true)
        : m_windowName(std::move(windowName)), m_minTimeUs(minTimeUs), m_useBrake(useBrake)
    {
    }

    const std::string& getWindowName() const { return m_windowName; }
    std::uint32_t getMinTimeUs() const { return m_minTimeUs; }
    bool getUseBrake() const { return m_useBrake; }

private:
    std::string m_windowName;
    std::uint32_t m_minTimeUs = 0;
    bool m_useBrake = true;
};

} // namespace UMSI

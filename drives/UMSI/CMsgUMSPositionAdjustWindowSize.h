#pragma once
// A request to move a position window's Start and Stop. Nothing in the machine sends or handles
// it; it exists so that it can be built by name (scripts, the PC link).
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>

namespace UMSI {

class CMsgUMSPositionAdjustWindowSize : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUMSPositionAdjustWindowSize, onMsgUMSPositionAdjustWindowSize)

    CMsgUMSPositionAdjustWindowSize() = default;
    CMsgUMSPositionAdjustWindowSize(std::string windowName, std::int32_t start, std::int32_t stop)
        : m_windowName(std::move(windowName)), m_start(start), m_stop(stop)
    {
    }

    const std::string& getWindowName() const { return m_windowName; }
    std::int32_t getStart() const { return m_start; }
    std::int32_t getStop() const { return m_stop; }

private:
    std::string m_windowName;
    std::int32_t m_start = 0;
    std::int32_t m_stop = 0;
};

} // namespace UMSI

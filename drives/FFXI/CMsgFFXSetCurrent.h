#pragma once
// The stepper current of the FFX axis: non-zero switches it off and blocks moves, 0 switches it on
// again (with a recalibration when it was off). Built by class name (scripts, PC link); received by
// the axis's handler on its thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace FFXI {

class CMsgFFXSetCurrent : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgFFXSetCurrent, onMsgFFXSetCurrent)

    CMsgFFXSetCurrent() = default;
    explicit CMsgFFXSetCurrent(std::int32_t currentSetting) : m_currentSetting(currentSetting) {}

    std::int32_t getCurrentSetting() const { return m_currentSetting; }

private:
    std::int32_t m_currentSetting = 0;
};

} // namespace FFXI

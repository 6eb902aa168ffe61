#pragma once
// The answer of the upper-shaft control to a request of the manual speed sensor, or an order to
// the sensor. "Id" is the message id of the CMsgMSSSet answered. "State": -1, 0, 1, 2 and 8 say
// the shaft was aborted, stopped, started, started, or stopped without the need to return to
// zero; 4 activates the sensor, 7 activates it with the start/stop key enabled beside a foot
// control, 5 deactivates it. Built on the sending thread, read on the sensor's.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace MSSI {

class CMsgMSSResult : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgMSSResult, onMsgMSSResult)

    CMsgMSSResult() = default;
    CMsgMSSResult(std::int32_t id, std::int32_t state) : m_id(id), m_state(state) {}

    std::int32_t getId() const { return m_id; }
    std::int32_t getState() const { return m_state; }

private:
    std::int32_t m_id = 0;
    std::int32_t m_state = 0;
};

} // namespace MSSI

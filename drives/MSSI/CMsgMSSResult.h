#pragma once
// The answer of the upper-shaft control to a request of the manual speed sensor, or an order to
// the sensor. "Id" is the message id of the CMsgMSSSet answered. "State": an EMSSState
// (MssiStates.h) says the shaft was aborted, stopped, started, or stopped without the need to
// return to zero; an EMSSOrder activates the sensor, with or without the start/stop key enabled
// beside a foot control, or deactivates it. Built on the sending thread, read on the sensor's.
#include "drives/MSSI/MssiStates.h"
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

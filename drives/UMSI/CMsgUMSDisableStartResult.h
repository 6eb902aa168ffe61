#pragma once
// The drive's answer to a refusal (CMsgUMSDisableStart with Set true): Id is the refusal's serial
// number; State (EUMSDisableStartState) busy when a move was under way as it arrived, idle
// otherwise (the refusal holds either way). Built on the drive's thread, handled on the refusing component's.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace UMSI {

enum EUMSDisableStartState : std::int32_t {
    eUMSDisableStart_Idle = 0,
    eUMSDisableStart_Busy = 1,
};

class CMsgUMSDisableStartResult : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUMSDisableStartResult, onMsgUMSDisableStartResult)

    CMsgUMSDisableStartResult() = default;
    CMsgUMSDisableStartResult(std::int32_t state, std::int32_t id) : m_state(state), m_id(id) {}

    std::int32_t getState() const { return m_state; }
    std::int32_t getId() const { return m_id; }

private:
    std::int32_t m_state = 0;
    std::int32_t m_id = 0;
};

} // namespace UMSI

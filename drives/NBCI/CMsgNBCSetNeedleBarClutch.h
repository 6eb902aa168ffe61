#pragma once
// The commanded needle-bar clutch state, 0 or 1. Sent by the sewing controller's needle-bar clutch
// axis; no component of the machine receives it. The class keeps the last delivered message for
// readers on any thread.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace NBCI {

class CMsgNBCSetNeedleBarClutch : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgNBCSetNeedleBarClutch, onMsgNBCSetNeedleBarClutch)

    CMsgNBCSetNeedleBarClutch() = default;
    explicit CMsgNBCSetNeedleBarClutch(std::int32_t command) : m_command(command) {}

    std::int32_t getCommand() const { return m_command; }

    MSGI_KEEPS_LAST_MESSAGE(CMsgNBCSetNeedleBarClutch)

private:
    std::int32_t m_command = 0;
};

} // namespace NBCI

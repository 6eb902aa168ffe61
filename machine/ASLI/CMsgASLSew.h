#pragma once
// An order to the stitch regulator: "Command" 0 stops sewing, 1 starts sewing with the regulator,
// 2 the same with the automatic switch-off, 3 stops because the presser foot went up. Other values
// are outside the protocol; the class passes them on and the receiver drops them. Sent by the
// upper-shaft control of the stitch-regulator mode; received by the regulator's main statechart.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace ASLI {

class CMsgASLSew : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgASLSew, onMsgASLSew)

    CMsgASLSew() = default;
    explicit CMsgASLSew(std::int32_t command) : m_command(command) {}

    std::int32_t getCommand() const { return m_command; }

private:
    std::int32_t m_command = 0;
};

} // namespace ASLI

#pragma once
// The stitch regulator's answer to a CMsgASLSew: "Id" is the serial number of the order answered,
// "Result" eASLSewResult_Ended (the only value sent) means that the sewing it asked for has ended
// or was refused.
// Sent by the regulator's main statechart; received by the upper-shaft control of the
// stitch-regulator mode. Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace ASLI {

enum EASLSewResult : std::int32_t {
    eASLSewResult_Ended = 1,
};

class CMsgASLSewResult : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgASLSewResult, onMsgASLSewResult)

    CMsgASLSewResult() = default;
    CMsgASLSewResult(std::int32_t result, std::int32_t id) : m_result(result), m_id(id) {}

    std::int32_t getResult() const { return m_result; }
    std::int32_t getId() const { return m_id; }

private:
    std::int32_t m_result = 0;
    std::int32_t m_id = 0;
};

} // namespace ASLI

#pragma once
// Selects the tension state, a code and not a tension: -1 the tension follows the parameter, 0 no
// tension, 10 the regulator position. Sent by the tension script command; received by the
// thread-tension handler on its thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace TTAI {

class CMsgTTASetTension : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgTTASetTension, onMsgTTASetTension)

    CMsgTTASetTension() = default;
    explicit CMsgTTASetTension(std::int32_t threadTension) : m_threadTension(threadTension) {}

    std::int32_t getThreadTension() const { return m_threadTension; }

private:
    std::int32_t m_threadTension = 0;
};

} // namespace TTAI

#pragma once
// The state of the running service test, as its runner reports it. Scripts, the test runner and
// the bridge to the message bus send it; the values are those of the bus's service-test messages.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace SRCI {

class CMsgSRCTestResponse : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgSRCTestResponse, onMsgSRCTestResponse)

    enum EResponse : std::int32_t { eTestNotYetStarted = 0, eTestRunning = 1, eTestStepping = 2, eTestPassed = 3, eTestFailed = 4 };

    CMsgSRCTestResponse() = default;
    explicit CMsgSRCTestResponse(std::int32_t value) : m_value(value) {}

    std::int32_t getResponse() const { return m_value; }

private:
    std::int32_t m_value = 0;
};

} // namespace SRCI

#pragma once
// The state of the running service test, as its runner reports it. Scripts, the test runner and
// the bridge to the message bus send it; the values are those of the bus's service-test messages.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace SRCI {

class CMsgSRCTestResponse : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgSRCTestResponse, onMsgSRCTestResponse)

    enum EResponse : std::int32_t {
        eTestNotYetStarted = 0,
        eTestRunning = 1,
        eTestStepping = 2,
        eTestPassed = 3,
        eTestFailed = 4
    };

    CMsgSRCTestResponse() = default;
    explicit CMsgSRCTestResponse(std::int32_t value) : m_value(value) {}

    std::int32_t getResponse() const { return m_value; }

    // Info record of the send, the value as its word (Default category).
    void traceSent(TCSI::CTraceObservable& observable) override;

    // The "Response" of the last message delivered on the channel, 0 (eTestNotYetStarted) before
    // the first; read under the channel's mutex, which its delivery holds.
    static std::int32_t getLastResponse();
    // Notes the value as the last test state, then hands the message to the receivers.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

private:
    std::int32_t m_value = 0;
};

} // namespace SRCI

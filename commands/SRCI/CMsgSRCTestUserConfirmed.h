#pragma once
// The user's answer to a question of the running service test. Scripts, the test runner and
// the bridge to the message bus send it; the values are those of the bus's service-test messages.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace SRCI {

class CMsgSRCTestUserConfirmed : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgSRCTestUserConfirmed, onMsgSRCTestUserConfirmed)

    enum EConfirmation : std::int32_t { eConfirmedOK = 0, eConfirmedCancelled = 1 };

    CMsgSRCTestUserConfirmed() = default;
    explicit CMsgSRCTestUserConfirmed(std::int32_t value) : m_value(value) {}

    std::int32_t getConfirmation() const { return m_value; }

    // Info record of the send, the value as its word (Default category).
    void traceSent(TCSI::CTraceObservable& observable) override;

private:
    std::int32_t m_value = 0;
};

} // namespace SRCI

#pragma once
// A command to the running service test: start, step or stop. Scripts, the test runner and
// the bridge to the message bus send it; the values are those of the bus's service-test messages.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace SRCI {

class CMsgSRCTestCommand : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgSRCTestCommand, onMsgSRCTestCommand)

    enum ECommand : std::int32_t { eStart = 0, eStep = 1, eStop = 2 };

    CMsgSRCTestCommand() = default;
    explicit CMsgSRCTestCommand(std::int32_t value) : m_value(value) {}

    std::int32_t getCommand() const { return m_value; }

    // Info record of the send, the value as its word (Default category).
    void traceSent(TCSI::CTraceObservable& observable) override;

private:
    std::int32_t m_value = 0;
};

} // namespace SRCI

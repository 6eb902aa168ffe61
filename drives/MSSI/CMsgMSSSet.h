#pragma once
// A request of the manual speed sensor (foot control, start/stop button, speed slider) to the
// upper-shaft control, with the sensor's speed position in percent. "State" is an EMSSState
// (MssiStates.h): abort, stop, start from the foot control or the button, speed change, kickback
// ("Value" 1 when it begins, 0 when it ends); StopNozero occurs only as an answer. The sender's send answers the message id, which every answer carries. The
// class keeps State and Value of the last delivered request (any thread). Built on the sensor's
// thread, read on the receivers'.
#include "drives/MSSI/MssiStates.h"
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace MSSI {

class CMsgMSSSet : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgMSSSet, onMsgMSSSet)

    CMsgMSSSet() = default;
    CMsgMSSSet(std::int32_t state, std::uint32_t value) : m_state(state), m_value(value) {}

    std::int32_t getState() const { return m_state; }
    std::uint32_t getValue() const { return m_value; }

    // Keeps State and Value as the last ones, then hands the message to the receivers as every
    // message does. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // State and Value of the last delivered request; 0 before the first. Any thread, under the
    // channel's mutex.
    static std::int32_t getLastState();
    static std::uint32_t getLastValue();

private:
    std::int32_t m_state = 0;
    std::uint32_t m_value = 0;
};

} // namespace MSSI

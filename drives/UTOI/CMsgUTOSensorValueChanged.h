#pragma once
// The upper-thread observer reports a new value of the upper-thread sensor input: 0, or non-zero
// when thread movement is seen. The class keeps "NewValue" of the last delivered message
// (getLastNewValue, any thread). Sent only by the upper-thread observer when its reading changes;
// received by the check command. Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace UTOI {

class CMsgUTOSensorValueChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUTOSensorValueChanged, onMsgUTOSensorValueChanged)

    CMsgUTOSensorValueChanged() = default;
    explicit CMsgUTOSensorValueChanged(std::uint32_t newValue) : m_newValue(newValue) {}

    std::uint32_t getNewValue() const { return m_newValue; }

    // Keeps "NewValue" as the last value, then hands the message to the receivers as every
    // message does. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // "NewValue" of the last delivered message; 0 before the first. Any thread, without a lock:
    // the value is one atomic word.
    static std::uint32_t getLastNewValue();

private:
    std::uint32_t m_newValue = 0;
};

} // namespace UTOI

#pragma once
// The outcome of one step of the touch-screen calibration. Declared for a pointing-device
// control; no component of this system sends or receives it. The values of the last delivered
// message are kept for the whole process and may be read on any thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace PDCI {

class CMsgPDCCalibrationResult : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPDCCalibrationResult, onMsgPDCCalibrationResult)

    CMsgPDCCalibrationResult() = default;
    CMsgPDCCalibrationResult(std::int32_t msgId, bool result) : m_msgId(msgId), m_result(result) {}

    std::int32_t getMsgId() const { return m_msgId; }
    bool getResult() const { return m_result; }

    // Keeps the values as the last delivered ones, then hands the message to the receivers.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // 0 and false until the first delivery.
    static std::int32_t getLastMsgId();
    static bool getLastResult();

private:
    std::int32_t m_msgId = 0;
    bool m_result = false;
};

} // namespace PDCI

#pragma once
// The length sensor's counter change since its previous report, in sensor counts (positive when the
// counter went up; 0 when nothing moved between two reads). Sent by the length measurement on its
// thread at every read, received by the sewing controller on its own.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace LMSI {

class CMsgLMSValueChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgLMSValueChanged, onMsgLMSValueChanged)

    CMsgLMSValueChanged() = default;
    explicit CMsgLMSValueChanged(std::int32_t delta) : m_delta(delta) {}

    std::int32_t getDelta() const { return m_delta; }

private:
    std::int32_t m_delta = 0;
};

} // namespace LMSI

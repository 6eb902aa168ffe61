#pragma once
// Switches the length measurement between its active sensor settings (true: the calibrated
// sensitivities) and its idle ones (false). Sent by the sewing controller, received by the length
// measurement on its thread.
#include "messaging/MSGI/MsgClass.h"

namespace LMSI {

class CMsgLMSActivate : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgLMSActivate, onMsgLMSActivate)

    CMsgLMSActivate() = default;
    explicit CMsgLMSActivate(bool active) : m_active(active) {}

    bool isActive() const { return m_active; }

private:
    bool m_active = false;
};

} // namespace LMSI

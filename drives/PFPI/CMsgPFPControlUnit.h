#pragma once
// Hands the presser foot to the pressure control (Active true) or takes it back (false). Built by
// class name; received by the pressure control on its thread. The class keeps the Active flag of the
// last delivered message for readers on any thread.
#include "messaging/MSGI/MsgClass.h"

namespace PFPI {

class CMsgPFPControlUnit : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPFPControlUnit, onMsgPFPControlUnit)

    CMsgPFPControlUnit() = default;
    explicit CMsgPFPControlUnit(bool active) : m_active(active) {}

    bool isActive() const { return m_active; }

    // Keeps the flag as the class's last one, then hands the message to the receivers. Under the
    // channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The Active flag of the last delivered message; false before the first. Any thread.
    static bool getLastActive();

private:
    bool m_active = false;
};

} // namespace PFPI

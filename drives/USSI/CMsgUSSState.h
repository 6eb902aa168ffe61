#pragma once
// The safety circuit reports whether it is active, that is whether it lets the main motor run.
// The class keeps "Active" of the last delivered message (getLastActive, any thread) and shows it
// as the monitor value "USS State". Sent only by the safety circuit; received by the foot-control
// observers and the check command. Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

namespace USSI {

class CMsgUSSState : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUSSState, onMsgUSSState)

    CMsgUSSState() = default;
    explicit CMsgUSSState(bool active) : m_active(active) {}

    bool getActive() const { return m_active; }

    // Keeps "Active" as the last value and shows it on the monitor, then hands the message to the
    // receivers as every message does. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // "Active" of the last delivered message; false before the first. Any thread, under the
    // channel's mutex.
    static bool getLastActive();

private:
    bool m_active = false;
};

} // namespace USSI

#pragma once
// Switches an LED of the console on or off. The channel remembers the last state of every LED so
// that scripts and newcomers can learn it. Sent by components of the upper-shaft control and the
// sewing operations; the simulation window shows it. The LED states are guarded by the channel's
// mutex.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace KICI {

class CMsgKICActivateLED : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgKICActivateLED, onMsgKICActivateLED)

    CMsgKICActivateLED() = default;
    CMsgKICActivateLED(std::int32_t ledId, bool activate) : m_ledId(ledId), m_activate(activate) {}

    std::int32_t getLEDID() const { return m_ledId; }
    bool isActivate() const { return m_activate; }

    // Records the LED's state, then hands the message to every receiver. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // Writes the last state delivered for the LED to state and answers true; answers false and
    // leaves state alone when none was delivered yet.
    static bool getLastLEDState(std::int32_t ledId, bool& state);

private:
    std::int32_t m_ledId = 0;
    bool m_activate = false;
};

} // namespace KICI

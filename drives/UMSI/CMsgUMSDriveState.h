#pragma once
// The main drive's state: State positioning while the drive's position controller moves the
// shaft towards a position window, at rest when that move has ended. The class keeps the
// State of the last delivered message, which any thread may read with getLastState. Sent by the
// drive's position controller; built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace UMSI {

enum EUMSDriveState : std::int32_t {
    eUMSDrive_AtRest = 0,
    eUMSDrive_Positioning = 1,
};

class CMsgUMSDriveState : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUMSDriveState, onMsgUMSDriveState)

    CMsgUMSDriveState() = default;
    explicit CMsgUMSDriveState(std::int32_t state) : m_state(state) {}

    std::int32_t getState() const { return m_state; }

    // Makes the State the last delivered one, then hands the message to the channel's receivers
    // as every message does. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The State of the last delivered message; at rest before the first. Any thread, under the
    // channel's mutex.
    static std::int32_t getLastState();

private:
    std::int32_t m_state = 0;
};

} // namespace UMSI

#pragma once
// The upper-shaft controller reports that the machine has started (Started true) or stopped
// (Started false; SoftStop true when the stop was a soft stop, always false with a start). Sent by
// the controller on its owner thread after its client callback; scripts and the PC link wait for it
// by class name.
#include "messaging/MSGI/MsgClass.h"

namespace USCI {

class CMsgUSCState : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUSCState, onMsgUSCState)

    CMsgUSCState() = default;
    CMsgUSCState(bool started, bool softStop) : m_started(started), m_softStop(softStop) {}

    bool getStarted() const { return m_started; }
    bool getSoftStop() const { return m_softStop; }

private:
    bool m_started = false;
    bool m_softStop = false;
};

} // namespace USCI

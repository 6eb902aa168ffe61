#pragma once
// Adds ("Lock" true) or removes (false) one lock against run-mode changes; the mode controller
// counts them. Sent by the stitch regulator, CLockSystemMode scopes and the mode script command;
// received by the mode controller. Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

namespace MACI {

class CMsgMACLockSystemMode : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgMACLockSystemMode, onMsgMACLockSystemMode)

    CMsgMACLockSystemMode() = default;
    explicit CMsgMACLockSystemMode(bool lock) : m_lock(lock) {}

    bool getLock() const { return m_lock; }

    // Keeps the run mode from changing while it lives: sends "Lock" true when made and false when
    // destroyed, on the thread that made it.
    class CLockSystemMode : public CMsgMACLockSystemModeSender {
    public:
        CLockSystemMode() { send(true); }
        ~CLockSystemMode() { send(false); }
        CLockSystemMode(const CLockSystemMode&) = delete;
        CLockSystemMode& operator=(const CLockSystemMode&) = delete;
    };

private:
    bool m_lock = false;
};

} // namespace MACI

#pragma once
// The main-shaft drive's position controller asks the safety circuit to hold its active state
// while the drive runs ("Activate" true) or releases that hold (false). The class keeps
// "Activate" of the last delivered message (getLastActivate, any thread) and shows it as the
// monitor value "USS Set"; its sender sends only changes of it. Received by the safety circuit,
// the check command and the sewing UI. Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace USSI {

class CMsgUSSSet : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgUSSSet, onMsgUSSSet)

    class CMsgUSSSetSender : public MSGI::IMsgSender {
    public:
        CMsgUSSSetSender() : MSGI::IMsgSender(&CMsgUSSSet::getClassChannel()) {}
        // Sends the request only when it differs from getLastActivate, else builds nothing; the
        // serial number of the message sent, 0 when none was.
        std::uint32_t send(bool activate);
    };
    class CMsgUSSSetReceiver : public MSGI::IMsgReceiver {
    public:
        virtual void onMsgUSSSet(CMsgUSSSet* message) = 0;

    protected:
        CMsgUSSSetReceiver() : MSGI::IMsgReceiver(&CMsgUSSSet::getClassChannel()) {}
    };

    CMsgUSSSet() = default;
    explicit CMsgUSSSet(bool activate) : m_activate(activate) {}

    bool getActivate() const { return m_activate; }

    // Keeps "Activate" as the last value and shows it on the monitor, then hands the message to
    // the receivers as every message does. Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // "Activate" of the last delivered message; false before the first. Any thread, under the
    // channel's mutex.
    static bool getLastActivate();

private:
    bool m_activate = false;
};

} // namespace USSI

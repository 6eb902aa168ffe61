#pragma once
// The user interface's answer to a new wireless foot control: "ID" names the foot control as the
// radio receiver does (an opaque text, compared exactly), "Accept" takes it as the machine's
// paired foot control (true) or refuses it (false). The radio receiver is outside the machine.
// Built on the sender's thread, read on each receiver's.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace WFCI {

class CMsgWFCAcceptNewFootControl : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgWFCAcceptNewFootControl, onMsgWFCAcceptNewFootControl)

    CMsgWFCAcceptNewFootControl() = default;
    // In the order of the sender's send and of the attributes.
    CMsgWFCAcceptNewFootControl(std::string id, bool accept) : m_id(std::move(id)), m_accept(accept) {}

    const std::string& getID() const { return m_id; }
    bool getAccept() const { return m_accept; }

private:
    std::string m_id;
    // Refused until the message is read or built from values.
    bool m_accept = false;
};

} // namespace WFCI

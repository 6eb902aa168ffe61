#pragma once
// The pedal of a new, not yet paired wireless foot control was pressed; "ID" names the foot
// control as the radio receiver does. The user interface answers it with the accept message while
// the machine is pairing. The radio receiver is outside the machine: the message comes in by
// class name. Read on each receiver's thread.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace WFCI {

class CMsgWFCNewFootControlPedalPressed : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgWFCNewFootControlPedalPressed, onMsgWFCNewFootControlPedalPressed)

    CMsgWFCNewFootControlPedalPressed() = default;
    explicit CMsgWFCNewFootControlPedalPressed(std::string id) : m_id(std::move(id)) {}

    const std::string& getID() const { return m_id; }

private:
    std::string m_id;
};

} // namespace WFCI

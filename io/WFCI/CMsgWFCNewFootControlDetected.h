#pragma once
// The radio receiver of the wireless foot controls found a foot control that is not paired yet;
// "ID" names it as the receiver does (an opaque text, compared exactly). The radio receiver is
// outside the machine: the message comes in by class name. Read on each receiver's thread.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace WFCI {

class CMsgWFCNewFootControlDetected : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgWFCNewFootControlDetected, onMsgWFCNewFootControlDetected)

    CMsgWFCNewFootControlDetected() = default;
    explicit CMsgWFCNewFootControlDetected(std::string id) : m_id(std::move(id)) {}

    const std::string& getID() const { return m_id; }

private:
    std::string m_id;
};

} // namespace WFCI

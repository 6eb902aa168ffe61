#pragma once
// The verdict of the components asked before a start of the main motor: the start may go
// ahead. Sent by the start-permission manager once every asked component has confirmed (at once
// when none is asked); received by the drive. No attributes.
#include "messaging/MSGI/MsgClass.h"

namespace UMSI {

class CMsgUMSImmediatelyBeforeStartOk : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUMSImmediatelyBeforeStartOk, onMsgUMSImmediatelyBeforeStartOk)

    CMsgUMSImmediatelyBeforeStartOk() = default;
};

} // namespace UMSI

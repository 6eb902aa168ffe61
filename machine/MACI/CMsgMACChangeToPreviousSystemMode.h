#pragma once
// Asks the mode controller to go back to the previous mode. Sent by the mode script command;
// received by the mode controller. Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

namespace MACI {

class CMsgMACChangeToPreviousSystemMode : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgMACChangeToPreviousSystemMode, onMsgMACChangeToPreviousSystemMode)

    CMsgMACChangeToPreviousSystemMode() = default;
};

} // namespace MACI

#pragma once
// Removes a lock and asks for the previous mode in one step. Sent by the stitch regulator and the
// mode script commands; received by the mode controller. Built on the sending thread, read on the
// receivers'.
#include "messaging/MSGI/MsgClass.h"

namespace MACI {

class CMsgMACUnlockAndChangeToPreviousSystemMode : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgMACUnlockAndChangeToPreviousSystemMode, onMsgMACUnlockAndChangeToPreviousSystemMode)

    CMsgMACUnlockAndChangeToPreviousSystemMode() = default;
};

} // namespace MACI

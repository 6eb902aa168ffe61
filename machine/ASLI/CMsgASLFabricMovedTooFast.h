#pragma once
// The fabric moves faster than the stitch regulator can follow: the UI's audio output sounds a
// warning beep. Sent by the regulator's sensor-data command. Built on the sending thread, read on
// the receivers'.
#include "messaging/MSGI/MsgClass.h"

namespace ASLI {

class CMsgASLFabricMovedTooFast : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgASLFabricMovedTooFast, onMsgASLFabricMovedTooFast)

    CMsgASLFabricMovedTooFast() = default;
};

} // namespace ASLI

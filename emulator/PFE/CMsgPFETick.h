#pragma once
// The emulator's tick, sent every 10 ms on the emulator's thread once the first operating item has
// announced itself, as long as a receiver needs it (CTickDemand); the time-dependent nodes
// receive it synchronously and update the network. No fields.
#include "messaging/MSGI/MsgClass.h"

namespace PFE {

class CMsgPFETick : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPFETick, onMsgPFETick)
};

} // namespace PFE

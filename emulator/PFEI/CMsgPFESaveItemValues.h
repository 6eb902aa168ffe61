#pragma once
// Asks every value-keeping node of the emulator's network (input nodes, rotors) to store its
// current value in the value store. Sent by the simulation window's save action. No fields.
#include "messaging/MSGI/MsgClass.h"

namespace PFEI {

class CMsgPFESaveItemValues : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPFESaveItemValues, onMsgPFESaveItemValues)
};

} // namespace PFEI

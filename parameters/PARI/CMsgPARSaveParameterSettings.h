#pragma once
// Asks every public parameter set to save its settings: a set with unsaved changes moves its
// TEMP values into USER, clears TEMP and stores itself. No attributes; scripts, the message
// gateway and the PC's parameter protocol build it too.
#include "messaging/MSGI/MsgClass.h"

namespace PARI {

class CMsgPARSaveParameterSettings : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPARSaveParameterSettings, onMsgPARSaveParameterSettings)

    CMsgPARSaveParameterSettings() = default;
};

} // namespace PARI

#pragma once
// Asks the embroidery module to detect the attached hoop; the module is outside this system, so no
// receiver takes it here.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

namespace EBYI {

class CMsgEBYDetectHoop : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYDetectHoop, onMsgEBYDetectHoop)

    CMsgEBYDetectHoop() = default;
};

} // namespace EBYI

#pragma once
// Calibrates the embroidery module; addressed to the module, which is outside this system, so no
// receiver takes it here.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

namespace EBYI {

class CMsgEBYCalibrateModule : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYCalibrateModule, onMsgEBYCalibrateModule)

    CMsgEBYCalibrateModule() = default;
};

} // namespace EBYI

#pragma once
// The embroidery module started stitching. Received by the embroidery UI.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

namespace EBYI {

class CMsgEBYStitchingStarted : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYStitchingStarted, onMsgEBYStitchingStarted)

    CMsgEBYStitchingStarted() = default;
};

} // namespace EBYI

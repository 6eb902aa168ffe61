#pragma once
// The touch-screen calibration has ended. Declared for a pointing-device control; no component of
// this system sends or receives it, but scripts and the PC link can build it by name.
#include "messaging/MSGI/MsgClass.h"

namespace PDCI {

class CMsgPDCCalibrationDone : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPDCCalibrationDone, onMsgPDCCalibrationDone)

    CMsgPDCCalibrationDone() = default;
};

} // namespace PDCI

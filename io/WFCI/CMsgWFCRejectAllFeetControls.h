#pragma once
// Asks the radio receiver of the wireless foot controls to drop every paired foot control. The
// setup screens build it by class name with an empty body; the radio receiver is outside the
// machine, so nothing here receives it. Built on the sender's thread, read on each receiver's.
#include "messaging/MSGI/MsgClass.h"

namespace WFCI {

class CMsgWFCRejectAllFeetControls : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgWFCRejectAllFeetControls, onMsgWFCRejectAllFeetControls)

    CMsgWFCRejectAllFeetControls() = default;
};

} // namespace WFCI

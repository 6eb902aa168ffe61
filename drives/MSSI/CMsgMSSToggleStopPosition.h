#pragma once
// The needle-stop key was held: the upper-shaft control toggles the needle's stop position. Sent
// by the needle-stop key observer. Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

namespace MSSI {

class CMsgMSSToggleStopPosition : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgMSSToggleStopPosition, onMsgMSSToggleStopPosition)

    CMsgMSSToggleStopPosition() = default;
};

} // namespace MSSI

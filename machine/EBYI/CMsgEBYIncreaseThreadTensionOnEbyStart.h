#pragma once
// A signal of the embroidery module without data. Nothing in this system sends or receives it.
// Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

namespace EBYI {

class CMsgEBYIncreaseThreadTensionOnEbyStart : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYIncreaseThreadTensionOnEbyStart, onMsgEBYIncreaseThreadTensionOnEbyStart)

    CMsgEBYIncreaseThreadTensionOnEbyStart() = default;
};

} // namespace EBYI

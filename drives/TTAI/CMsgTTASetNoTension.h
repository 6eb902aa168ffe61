#pragma once
// Enters the no-tension state. Built by class name; received by the thread-tension handler on its
// thread.
#include "messaging/MSGI/MsgClass.h"

namespace TTAI {

class CMsgTTASetNoTension : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgTTASetNoTension, onMsgTTASetNoTension)

    CMsgTTASetNoTension() = default;
};

} // namespace TTAI

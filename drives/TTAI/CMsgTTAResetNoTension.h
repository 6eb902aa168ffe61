#pragma once
// Leaves the no-tension or regulator state: the tension follows the parameter again. Built by class
// name; received by the thread-tension handler on its thread.
#include "messaging/MSGI/MsgClass.h"

namespace TTAI {

class CMsgTTAResetNoTension : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgTTAResetNoTension, onMsgTTAResetNoTension)

    CMsgTTAResetNoTension() = default;
};

} // namespace TTAI

#pragma once
// A message without fields. No component sends or receives it; scripts and the PC link can
// create it by name, to check the messaging path.
#include "messaging/MSGI/MsgClass.h"

namespace MSGI {

class CMsgXXXYYY_ : public IMessage {
    MSGI_MESSAGE(CMsgXXXYYY_, onMsgXXXYYY_)

    CMsgXXXYYY_() = default;
};

} // namespace MSGI

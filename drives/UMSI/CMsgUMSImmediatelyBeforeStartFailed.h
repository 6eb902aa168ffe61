#pragma once
// The verdict of the components asked before a start of the main motor: the start is dropped.
// Sent by the start-permission manager as soon as one asked component denies; received by the
// drive and the sewing controller. No attributes.
#include "messaging/MSGI/MsgClass.h"

namespace UMSI {

class CMsgUMSImmediatelyBeforeStartFailed : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUMSImmediatelyBeforeStartFailed, onMsgUMSImmediatelyBeforeStartFailed)

    CMsgUMSImmediatelyBeforeStartFailed() = default;
};

} // namespace UMSI

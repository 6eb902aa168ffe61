#pragma once
// The user confirmed a condition item that asked for confirmation. Sent by the UI's list of
// violated conditions; received by the tool condition servers, the condition-item sensors and the
// script command that waits for a confirmation. Built on the sending thread, read on the receivers'.
#include "machine/CCVI/CConditionItemMessage.h"
#include "messaging/MSGI/MsgClass.h"

namespace CCVI {

class CMsgCCVConditionItemUserConfirmed : public CConditionItemMessage {
    MSGI_MESSAGE(CMsgCCVConditionItemUserConfirmed, onMsgCCVConditionItemUserConfirmed)

    CMsgCCVConditionItemUserConfirmed() = default;
    explicit CMsgCCVConditionItemUserConfirmed(EConditionItem item) : CConditionItemMessage(item) {}
};

} // namespace CCVI

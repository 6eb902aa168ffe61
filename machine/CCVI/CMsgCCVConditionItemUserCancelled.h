#pragma once
// The user cancelled the prompt of a condition item. Sent by the UI's list of violated conditions;
// received by the condition-item sensors, the script command that waits for a confirmation and the
// main drive's blocking controller. Built on the sending thread, read on the receivers'.
#include "machine/CCVI/CConditionItemMessage.h"
#include "messaging/MSGI/MsgClass.h"

namespace CCVI {

class CMsgCCVConditionItemUserCancelled : public CConditionItemMessage {
    MSGI_MESSAGE(CMsgCCVConditionItemUserCancelled, onMsgCCVConditionItemUserCancelled)

    CMsgCCVConditionItemUserCancelled() = default;
    explicit CMsgCCVConditionItemUserCancelled(EConditionItem item) : CConditionItemMessage(item) {}
};

} // namespace CCVI

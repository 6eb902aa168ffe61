#pragma once
// A condition item is violated: a sensor of an asserted condition set found it unfulfilled (or a
// component reports it so). Sent by the condition-item sensors, the embroidery UI's hoop model and
// from outside by class name; received by the parameter condition server, the simulation window
// and the UI's list of violated conditions. Built on the sending thread, read on the receivers'.
#include "machine/CCVI/CConditionItemMessage.h"
#include "messaging/MSGI/MsgClass.h"

namespace CCVI {

class CMsgCCVConditionItemViolated : public CConditionItemMessage {
    MSGI_MESSAGE(CMsgCCVConditionItemViolated, onMsgCCVConditionItemViolated)

    CMsgCCVConditionItemViolated() = default;
    // UNDEFINED is a programming error of the sender (fatal).
    explicit CMsgCCVConditionItemViolated(EConditionItem item);

    // Under the channel's mutex: drops a message for UNDEFINED (read from outside input) with an
    // Error trace, else delivers it as every message.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;
};

} // namespace CCVI

#pragma once
// The state of one condition item: fulfilled or not, and whether the user must confirm it. The
// class keeps, for the whole process, the state last delivered for every item, so that any thread
// can ask whether an item is fulfilled without listening, and counts the sensors that observe
// each item. Delivery passes on only changes: an item's state equal to the one last delivered
// reaches no receiver. Sent by whoever knows an item's state (condition servers, drives, the
// sewing controller); built on the sending thread, read on the receivers'.
#include "machine/CCVI/CConditionItemMessage.h"
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace CCVI {

class CMsgCCVConditionItemStateChanged : public CConditionItemMessage {
    MSGI_MESSAGE(CMsgCCVConditionItemStateChanged, onMsgCCVConditionItemStateChanged)

    CMsgCCVConditionItemStateChanged() = default;
    // UNDEFINED is a programming error of the sender (fatal).
    CMsgCCVConditionItemStateChanged(EConditionItem item, bool fulFilled, bool needsUserConfirmation);

    bool getFulFilled() const { return m_fulFilled; }
    bool getNeedsUserConfirmation() const { return m_needsUserConfirmation; }

    // Under the channel's mutex: drops a message for UNDEFINED (read from outside input) with an
    // Error trace; swallows a state equal to the item's last one (answering delivered); otherwise
    // records the state and hands the message to the receivers.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The statics lock the channel's mutex; any thread. An item outside 0 to 64 is fatal.
    // The fulfilled flag last delivered for the item; true while none was.
    static bool isConditionItemFulfilled(EConditionItem item);
    // The needs-confirmation flag last delivered for the item; false while none was.
    static bool needsUserConfirmation(EConditionItem item);
    // One more observer of the item (true) or one less (false); a count below 0 is fatal.
    static void setConditionItemObserved(EConditionItem item, bool observed);
    // At least one observer counted for the item.
    static bool isConditionItemObserved(EConditionItem item);

private:
    bool m_fulFilled = false;
    bool m_needsUserConfirmation = false;
};

} // namespace CCVI

#pragma once
// Watches one condition item for the check of a condition set. Active, it follows the item's state
// messages and reports changes to its check, counts as an observer of the item and reports a
// violation when activated on an unfulfilled item; active or not, it turns the user's confirmation
// of an item that asked for one into its fulfilled state and passes the user's cancel on.
// Thread: the condition checks' (built there, so every message arrives there). Owned by its check.
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "machine/CCVI/EConditionItem.h"

namespace CCV {

class CConditionSensorCB;

class CConditionItemStateSensor
    : public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
      public CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedReceiver,
      public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
      public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender,
      public CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledReceiver {
public:
    // Starts inactive: off the state channel, on the confirm and cancel channels for good.
    CConditionItemStateSensor(CCVI::EConditionItem item, CConditionSensorCB* callback);
    // An active sensor gives its observer count back.
    ~CConditionItemStateSensor() override;

    void activate();
    void deactivate();
    bool isActive() const { return m_active; }
    // Inactive: false. Active: true, except in Sewing, where the feed-dog and presser-foot items
    // follow their monitor switches (a switch without a value keeps them monitored).
    bool isMonitored() const;
    // Not monitored, or the item's last delivered state is fulfilled.
    bool isFulfilled() const;
    CCVI::EConditionItem getItem() const { return m_item; }

    void onMsgCCVConditionItemStateChanged(CCVI::CMsgCCVConditionItemStateChanged* message) override;
    void onMsgCCVConditionItemUserConfirmed(CCVI::CMsgCCVConditionItemUserConfirmed* message) override;
    void onMsgCCVConditionItemUserCancelled(CCVI::CMsgCCVConditionItemUserCancelled* message) override;

private:
    using StateReceiver = CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver;
    using StateSender = CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender;
    using ViolatedSender = CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender;

    CCVI::EConditionItem m_item;
    bool m_active = false;
    CConditionSensorCB* m_callback;
};

} // namespace CCV

#pragma once
// Reports whether the current sewing coordinates suit the needle-bar range, as the state of one
// condition item, and sends only when that state changes. The last state sent is one value for
// the whole process (none, fulfilled, violated): a new sender goes on from it and the first send
// after start always goes out. Thread: the sewing controller's. Owned by the sewing controller
// (reached as CSewingController::CSwcConditionItemStateChangedSender).
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"

#include <cstdint>

namespace SWC {

class CSwcConditionItemStateChangedSender
    : public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    explicit CSwcConditionItemStateChangedSender(std::int32_t aConditionItem);
    ~CSwcConditionItemStateChangedSender() override;

    virtual void send(bool aFulfilled);

    bool isFulfilled() const { return m_fulfilled; }

    // For tests that run several scenarios in one process: back to "none sent yet".
    static void resetClassWideState();

private:
    std::int32_t m_conditionItem;
    bool m_fulfilled = false;
};

} // namespace SWC

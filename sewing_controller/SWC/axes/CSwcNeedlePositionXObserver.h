#pragma once
// The sewing controller's receiver of the needle position's state: while the main drive stands it
// reads the needle's position in steps from each state message; while it runs the messages pass.
// Thread: the sewing controller's (the receiver is bound to it). Owned by the sewing controller.
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "parameters/PARI/CNullableValue.h"
#include "sewing_controller/SWC/core/ASwcObject.h"

#include <cstdint>

namespace SWC {

class ISewingController;

class CSwcNeedlePositionXObserver : public ASwcObject, public NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedReceiver {
public:
    // A null controller is a programming error (assertion).
    explicit CSwcNeedlePositionXObserver(ISewingController* aController);
    ~CSwcNeedlePositionXObserver() override;

    void onMsgNPXStateChanged(NPXI::CMsgNPXStateChanged* aMessage) override;

    // The position read from the last message taken while the main drive stood; null before one.
    PARI::CNullableValue<std::int32_t> getPositionSteps() const { return myPositionSteps; }

private:
    ISewingController* myController;
    PARI::CNullableValue<std::int32_t> myPositionSteps;
};

} // namespace SWC

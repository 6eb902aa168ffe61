#pragma once
// The sewing controller's receiver of the needle position's state.
// FIXME: the reaction to the state comes with the processor callbacks' own issue; until then the
// messages are taken without effect.
// Thread: the sewing controller's (the receiver is bound to it). Owned by the sewing controller.
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "sewing_controller/SWC/ASwcObject.h"

namespace SWC {

class ISewingController;

class CSwcNeedlePositionXObserver : public ASwcObject, public NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedReceiver {
public:
    // A null controller is a programming error (assertion).
    explicit CSwcNeedlePositionXObserver(ISewingController* aController);
    ~CSwcNeedlePositionXObserver() override;

    void onMsgNPXStateChanged(NPXI::CMsgNPXStateChanged*) override {}

private:
    ISewingController* myController;
};

} // namespace SWC

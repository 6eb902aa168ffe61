#pragma once
// Requests the upper-shaft safety for a move (CMsgUSSSet Activate true) while the safety circuit
// reports itself active, and releases it after the move unless the order asked for a soft stop.
// Thread: the position controller's. Owned by the position controller.
#include "drives/UMS/CPositionController.h"
#include "drives/USSI/CMsgUSSSet.h"

namespace UMS {

class CPositionController::CUSSControl : public USSI::CMsgUSSSet::CMsgUSSSetSender {
public:
    CUSSControl() = default;

    // True when the safety circuit is active (the request is sent, once); otherwise the request
    // is withdrawn and false returned.
    bool requestSafety(bool softStop);
    // Withdraws the request unless a soft stop holds it.
    void releaseSafety();

private:
    bool m_set = false;
    bool m_hold = false;
};

} // namespace UMS

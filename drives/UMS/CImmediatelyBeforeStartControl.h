#pragma once
// Announces an imminent start of the main drive (CMsgUMSImmediatelyBeforeStart) and turns the
// collected answer into the position controller's confirmStart or denyStart. No time-out guards
// the answer. Thread: the position controller's. Owned by the position controller.
#include "drives/UMS/CPositionController.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartFailed.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartOk.h"

namespace UMS {

class CPositionController::CImmediatelyBeforeStartControl
    : public UMSI::CMsgUMSImmediatelyBeforeStartOk::CMsgUMSImmediatelyBeforeStartOkReceiver,
      public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender,
      public UMSI::CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedReceiver {
public:
    explicit CImmediatelyBeforeStartControl(CPositionController* controller) : m_controller(controller) {}

    void requestStart();

    void onMsgUMSImmediatelyBeforeStartOk(UMSI::CMsgUMSImmediatelyBeforeStartOk* message) override;
    void onMsgUMSImmediatelyBeforeStartFailed(UMSI::CMsgUMSImmediatelyBeforeStartFailed* message) override;

private:
    CPositionController* m_controller;
};

} // namespace UMS

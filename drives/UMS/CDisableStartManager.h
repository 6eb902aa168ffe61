#pragma once
// Keeps whether other components disabled the starts of the main drive (CMsgUMSDisableStart) and
// answers each disable request with whether a move is under way (CMsgUMSDisableStartResult State
// 1) or not (0). Thread: the position controller's. Owned by the position controller.
#include "drives/UMS/CPositionController.h"
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSDisableStartResult.h"

namespace UMS {

class CPositionController::CDisableStartManager
    : public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartReceiver,
      public UMSI::CMsgUMSDisableStartResult::CMsgUMSDisableStartResultSender {
public:
    CDisableStartManager() = default;

    // The start check of an order: whether starts are disabled; when they are not, the drive is
    // busy from now until clearBusy.
    bool isStartDisabled();
    void clearBusy() { m_busy = false; }
    bool isBusy() const { return m_busy; }

    void onMsgUMSDisableStart(UMSI::CMsgUMSDisableStart* message) override;

private:
    bool m_busy = false;
    bool m_disabled = false;
};

} // namespace UMS

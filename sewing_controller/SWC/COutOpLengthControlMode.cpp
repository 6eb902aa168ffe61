/*
 * Ties an out-operation to the controller, through its base, and to a sensor observer.
 */
#include "sewing_controller/SWC/COutOpLengthControlMode.h"

#include "messaging/TCSI/assertionFailed.h"

namespace SWC {

COutOpLengthControlMode::COutOpLengthControlMode(ISewingController* aController, CSwcLMSSensorCB* aLMSSensorObserver)
    : COutOperation(aController), myLMSSensorObserver(aLMSSensorObserver)
{
    // Checked only after the base constructor has run with aController.
    TCSI_ASSERT(aLMSSensorObserver != nullptr);
}

COutOpLengthControlMode::~COutOpLengthControlMode() = default;

} // namespace SWC

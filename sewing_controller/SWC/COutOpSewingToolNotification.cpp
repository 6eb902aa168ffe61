/*
 * Joins an out-operation to its controller, kept by the base, and to a sensor observer.
 */
#include "sewing_controller/SWC/COutOpSewingToolNotification.h"

#include "messaging/TCSI/assertionFailed.h"

namespace SWC {

COutOpSewingToolNotification::COutOpSewingToolNotification(ISewingController* aController, CSwcLMSSensorCB* aLMSSensorObserver)
    : COutOperation(aController), myLMSSensorObserver(aLMSSensorObserver)
{
    TCSI_ASSERT(aLMSSensorObserver != nullptr);
}

// The observer is not deleted here, since the raw pointer does not own it.
COutOpSewingToolNotification::~COutOpSewingToolNotification() = default;

} // namespace SWC

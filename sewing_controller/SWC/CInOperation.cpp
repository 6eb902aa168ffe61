#include "sewing_controller/SWC/CInOperation.h"

#include "messaging/TCSI/assertionFailed.h"

namespace SWC {

CInOperation::CInOperation(ISewingController* aController) : myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
}

CInOperation::~CInOperation() = default;

// FIXME: the hand-over to the processor's control link comes with the in-operations' own issue;
// until then a change reaches nothing.
void CInOperation::notifyChange(const PARI::ParameterConstPtr&) {}

void CInOperation::notifyRelativeChange(const PARI::ParameterConstPtr&) {}

void CInOperation::execute() {}

void CInOperation::onMachineStarted() {}

void CInOperation::onMachineStopped() {}

} // namespace SWC

/*
 * Combines the requested segment with the pattern index from the state output and restarts the
 * combination there.
 */
#include "sewing_controller/SWC/operations/in/CInOpSelectSegment.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

// The starter is read from the controller at construction and kept, so it must exist by then.
CInOpSelectSegment::CInOpSelectSegment(ISewingController* aController)
    : CInOperation(aController), myStarter(aController->getItsCSwcCombinationStarter())
{
}

void CInOpSelectSegment::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter)) {
        return;
    }
    const PARI::ParameterConstPtr pattern = inop::stateOutput(inop::kSewElementPatternIndex);
    // A segment index means nothing without its pattern, so the request is dropped. With pattern 2
    // and request 3 the call is restartAt(2, 3, -1).
    if (!swcparam::hasValue(pattern)) {
        return;
    }
    TCSI_ASSERT(myStarter != nullptr);
    myStarter->restartAt(inop::longOf(pattern, 0), inop::longOf(aParameter, 0), -1);
}

} // namespace SWC

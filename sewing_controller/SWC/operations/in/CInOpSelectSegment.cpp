#include "sewing_controller/SWC/CInOpSelectSegment.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/ISewingController.h"
#include "sewing_controller/SWC/SwcInOpInternals.h"
#include "sewing_controller/SWC/SwcParameters.h"

namespace SWC {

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
    if (!swcparam::hasValue(pattern)) {
        return;
    }
    TCSI_ASSERT(myStarter != nullptr);
    myStarter->restartAt(inop::longOf(pattern, 0), inop::longOf(aParameter, 0), -1);
}

} // namespace SWC

#include "sewing_controller/SWC/CInOpSelectPattern.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/CStitchManager.h"
#include "sewing_controller/SWC/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/ISewingController.h"
#include "sewing_controller/SWC/SwcInOpInternals.h"
#include "sewing_controller/SWC/SwcParameters.h"

namespace SWC {

CInOpSelectPattern::CInOpSelectPattern(ISewingController* aController)
    : CInOperation(aController), myStarter(aController->getItsCSwcCombinationStarter())
{
}

void CInOpSelectPattern::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter)) {
        return;
    }
    TCSI_ASSERT(myStarter != nullptr);
    // The axes hold their neutral values while the processor moves to the pattern.
    controller().setGenericAxisFlag();
    myStarter->restartAt(inop::longOf(aParameter, 0), -1, -1);
    controller().clearGenericAxisFlag();
    controller().updateThreadTension();
    if (CStitchManager* stitchManager = controller().getItsCStitchManager()) {
        stitchManager->enterEditing();
        stitchManager->selectionValidated();
    }
}

} // namespace SWC

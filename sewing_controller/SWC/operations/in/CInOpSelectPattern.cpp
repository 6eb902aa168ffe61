/*
 * Selecting a pattern is a fixed sequence: restart the combination under the axis flag, update the
 * thread tension, then take the stitch manager through its states.
 */
#include "sewing_controller/SWC/operations/in/CInOpSelectPattern.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

// The starter is fetched once, so the controller must already have it when this operation is
// created.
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
    // Set and clear must stay paired around the restart; an exit between them would leave the flag
    // set. Segment and action are passed as -1, since only the pattern was chosen.
    myStarter->restartAt(inop::longOf(aParameter, 0), -1, -1);
    controller().clearGenericAxisFlag();
    controller().updateThreadTension();
    if (CStitchManager* stitchManager = controller().getItsCStitchManager()) {
        stitchManager->enterEditing();
        stitchManager->selectionValidated();
    }
}

} // namespace SWC

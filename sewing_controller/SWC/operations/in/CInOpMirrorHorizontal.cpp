/*
 * Both mirrors are forwarded, but only the combination's goes on to a restart and a new layout.
 * The order is fixed: barrier, forwarding, restart, layout, so the later steps work with the
 * mirror already passed on.
 */
#include "sewing_controller/SWC/operations/in/CInOpMirrorHorizontal.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

CInOpMirrorHorizontal::CInOpMirrorHorizontal(ISewingController* aController)
    : CInOperation(aController), myStarter(aController->getItsCSwcCombinationStarter())
{
}

void CInOpMirrorHorizontal::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    clearNeedleBarBarrierWhenStopped();
    CInOperation::notifyChange(aParameter);
    // The pattern's own mirror ends here.
    if (aParameter->getId() != inop::kSewCombinationMirrorHorizontal) {
        return;
    }
    TCSI_ASSERT(myStarter != nullptr);
    // Keeps the current pattern as the place to resume.
    myStarter->restartAt(CSWCHelper::getPatternIndex(), -1, -1);
    // Without a processor the layout step is left out; the restart has already been made.
    if (USPI::IUniversalSewingProcessor* usp = controller().getItsIUniversalSewingProcessor()) {
        // The facade's slot for laying the combination out again after a mirror.
        usp->refreshDisplay();
    }
}

} // namespace SWC

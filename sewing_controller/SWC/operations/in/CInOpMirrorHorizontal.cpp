#include "sewing_controller/SWC/CInOpMirrorHorizontal.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/CSWCHelper.h"
#include "sewing_controller/SWC/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/ISewingController.h"
#include "sewing_controller/SWC/SwcInOpInternals.h"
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
    if (aParameter->getId() != inop::kSewCombinationMirrorHorizontal) {
        return;
    }
    TCSI_ASSERT(myStarter != nullptr);
    myStarter->restartAt(CSWCHelper::getPatternIndex(), -1, -1);
    if (USPI::IUniversalSewingProcessor* usp = controller().getItsIUniversalSewingProcessor()) {
        // The facade's slot for laying the combination out again after a mirror.
        usp->refreshDisplay();
    }
}

} // namespace SWC

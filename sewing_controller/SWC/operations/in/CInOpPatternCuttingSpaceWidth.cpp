#include "sewing_controller/SWC/operations/in/CInOpPatternCuttingSpaceWidth.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

void CInOpPatternCuttingSpaceWidth::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!isChangeAllowed() || aParameter.isNull()) {
        return;
    }
    // See NOTE 1.
    fitToResolution(aParameter->clone());
}

void CInOpPatternCuttingSpaceWidth::notifyRelativeChange(const PARI::ParameterConstPtr& aParameter)
{
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr || !isChangeAllowed()) {
        return;
    }
    const PARI::ParameterConstPtr current = inop::link(aParameter->getId());
    if (current.isNull()) {
        g_trace.line(TCSI::kTraceWarning,
                     "Parameter " + swcparam::nameOf(aParameter->getId()) + " not supported by ControlLink");
        return;
    }
    TCSI_ASSERT_AT(current->getId() == aParameter->getId(), 75);
    const PARI::ParameterPtr change = aParameter->clone();
    fitToResolution(change);
    CInOperation::notifyChange(CSWCHelper::relative2Abslolut(current, change, false));
}

} // namespace SWC

// NOTE 1: the request itself reaches the processor unfitted, through the generic in-operation
// bound to the same id after this one; the fitted copy is dropped. Only a relative change, which
// this operation applies itself, moves in whole steps of the raster.

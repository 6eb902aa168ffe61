/*
 * Runs updateStitch ahead of the control-link scope and value reports that COutOpWithStep routes
 * here, then always lets the base handler carry on.
 */
#include "sewing_controller/SWC/operations/out/COutOpTemporaryReverseSewing.h"

#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

bool COutOpTemporaryReverseSewing::beforeControlLinkReport(std::int32_t aId)
{
    const CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
    // Without a configuration the stitch is still updated, just not immediately.
    updateStitch(-1, aId, configuration != nullptr && configuration->getHandleReverseSewingImmediately());
    return true;
}

} // namespace SWC

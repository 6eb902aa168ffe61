#include "sewing_controller/SWC/COutOpTemporaryReverseSewing.h"

#include "sewing_controller/SWC/CSwcConfiguration.h"
#include "sewing_controller/SWC/ISewingController.h"

namespace SWC {

bool COutOpTemporaryReverseSewing::beforeControlLinkReport(std::int32_t aId)
{
    const CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
    updateStitch(-1, aId, configuration != nullptr && configuration->getHandleReverseSewingImmediately());
    return true;
}

} // namespace SWC

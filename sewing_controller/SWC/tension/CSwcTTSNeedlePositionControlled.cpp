#include "sewing_controller/SWC/CSwcTTSNeedlePositionControlled.h"

#include "sewing_controller/SWC/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/SwcTrace.h"

#include <cmath>

namespace SWC {

void CSwcTTSNeedlePositionControlled::notifyNewNeedlePosition(float, float NewPosition)
{
    swctension::tensionAxis()->setOffset(getEmphasis() * ((NewPosition + 4.5f) / 9.0f));
}

} // namespace SWC

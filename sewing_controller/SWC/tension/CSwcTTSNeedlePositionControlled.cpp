/*
 * Sets the tension axis offset from the new needle position alone.
 */
#include "sewing_controller/SWC/tension/CSwcTTSNeedlePositionControlled.h"

#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <cmath>

namespace SWC {

void CSwcTTSNeedlePositionControlled::notifyNewNeedlePosition(float, float NewPosition)
{
    // Position -4.5 gives 0, position 0 half the emphasis and 4.5 all of it.
    swctension::tensionAxis()->setOffset(getEmphasis() * ((NewPosition + 4.5f) / 9.0f));
}

} // namespace SWC

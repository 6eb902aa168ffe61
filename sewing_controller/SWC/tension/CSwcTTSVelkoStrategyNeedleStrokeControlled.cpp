/*
 * Maps the needle's jump to one of four fixed offsets and sets it on the tension axis.
 */
#include "sewing_controller/SWC/tension/CSwcTTSVelkoStrategyNeedleStrokeControlled.h"

#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <cmath>

namespace SWC {

void CSwcTTSVelkoStrategyNeedleStrokeControlled::notifyNewNeedlePosition(float OldPosition, float NewPosition)
{
    const float jump = std::fabs(OldPosition - NewPosition);
    // The largest step is the default, kept for jumps over 6. Each limit belongs to the lower
    // step: exactly 2 gives 0.05.
    float offset = 0.1f;
    if (jump <= 1.0f) {
        offset = 0.0f;
    } else if (jump <= 2.0f) {
        offset = 0.5f / 10.0f;
    } else if (jump <= 6.0f) {
        offset = 0.75f / 10.0f;
    }
    swctension::tensionAxis()->setOffset(offset);
}

} // namespace SWC

/*
 * Sets the tension axis offset from the length of the needle's move, whichever way it goes.
 */
#include "sewing_controller/SWC/tension/CSwcTTSUnsignedNeedleStrokeControlled.h"

#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <cmath>

namespace SWC {

void CSwcTTSUnsignedNeedleStrokeControlled::notifyNewNeedlePosition(float OldPosition, float NewPosition)
{
    // With emphasis 0.9, moves from 3 to -1.5 and back both give 0.45.
    swctension::tensionAxis()->setOffset(getEmphasis() * (std::fabs(OldPosition - NewPosition) / 9.0f));
}

} // namespace SWC

/*
 * Sets the tension axis offset from the needle's signed move.
 */
#include "sewing_controller/SWC/tension/CSwcTTSSignedNeedleStrokeControlled.h"

#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <cmath>

namespace SWC {

void CSwcTTSSignedNeedleStrokeControlled::notifyNewNeedlePosition(float OldPosition, float NewPosition)
{
    // With emphasis 0.9, a move from 4.5 to -4.5 gives 0.9 and the way back -0.9.
    swctension::tensionAxis()->setOffset(getEmphasis() * ((OldPosition - NewPosition) / 9.0f));
}

} // namespace SWC

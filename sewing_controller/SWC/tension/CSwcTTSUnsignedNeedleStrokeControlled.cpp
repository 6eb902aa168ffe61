#include "sewing_controller/SWC/CSwcTTSUnsignedNeedleStrokeControlled.h"

#include "sewing_controller/SWC/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/SwcTrace.h"

#include <cmath>

namespace SWC {

void CSwcTTSUnsignedNeedleStrokeControlled::notifyNewNeedlePosition(float OldPosition, float NewPosition)
{
    swctension::tensionAxis()->setOffset(getEmphasis() * (std::fabs(OldPosition - NewPosition) / 9.0f));
}

} // namespace SWC

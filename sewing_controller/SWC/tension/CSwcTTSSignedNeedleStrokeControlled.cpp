#include "sewing_controller/SWC/CSwcTTSSignedNeedleStrokeControlled.h"

#include "sewing_controller/SWC/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/SwcTrace.h"

#include <cmath>

namespace SWC {

void CSwcTTSSignedNeedleStrokeControlled::notifyNewNeedlePosition(float OldPosition, float NewPosition)
{
    swctension::tensionAxis()->setOffset(getEmphasis() * ((OldPosition - NewPosition) / 9.0f));
}

} // namespace SWC

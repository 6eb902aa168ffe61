#include "sewing_controller/SWC/ISwcTTShifterStrategyDirectionalSewing.h"

#include "sewing_controller/SWC/SwcThreadTensionInternals.h"

namespace SWC {

void ISwcTTShifterStrategyDirectionalSewing::getNeedlePositionXRange(double& aRange)
{
    aRange = swctension::needlePositionXRange();
}

void ISwcTTShifterStrategyDirectionalSewing::getFeedYMax(double& aMax)
{
    aMax = swctension::feedYMax();
}

} // namespace SWC

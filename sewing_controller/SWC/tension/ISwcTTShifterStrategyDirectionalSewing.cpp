/*
 * Passes the shared needle range and feed maximum on through static out-parameters, so callers
 * need no strategy instance.
 */
#include "sewing_controller/SWC/tension/ISwcTTShifterStrategyDirectionalSewing.h"

#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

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

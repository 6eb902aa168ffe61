/*
 * Looks up the tension offset for the needle's jump in the empirical table, traces it and sets it
 * on the tension axis.
 */
#include "sewing_controller/SWC/tension/CSwcTTShifterEmpiricalStrategyNeedleStrokeControlled.h"

#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <cmath>

namespace SWC {

void CSwcTTShifterEmpiricalStrategyNeedleStrokeControlled::notifyNewNeedlePosition(float OldPosition, float NewPosition)
{
    double value = 0.0;
    // Both positions are widened first, so the subtraction runs in double. The direction is
    // dropped: 1 to -2 and -2 to 1 both give key 3.
    const double key = std::fabs(static_cast<double>(OldPosition) - static_cast<double>(NewPosition));
    getCorrespondigEmpiricalThreadTensionShiftValue(key, value);
    swctension::traceMaster(
        "CSwcTTShifterEmpiricalStrategyNeedleStrokeControlled::notifyNewNeedlePosition( OldPosition " +
        traceNumber(OldPosition) + " , NewPosition " + traceNumber(NewPosition) + " )" +
        "  ThreadTensionOffset = " + traceNumber(value));
    swctension::tensionAxis()->setOffset(static_cast<float>(value));
}

} // namespace SWC

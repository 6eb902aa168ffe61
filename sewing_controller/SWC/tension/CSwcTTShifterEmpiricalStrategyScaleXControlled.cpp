/*
 * Answers a change of the X scale by setting the tension axis to the offset that the empirical
 * table gives for the scale factor.
 */
#include "sewing_controller/SWC/tension/CSwcTTShifterEmpiricalStrategyScaleXControlled.h"

#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <cmath>

namespace SWC {

bool CSwcTTShifterEmpiricalStrategyScaleXControlled::notifyScaleChanged(const PARI::ParameterConstPtr& aParameter)
{
    // The value test stands first, so getId is reached only for a parameter with a TEMP value.
    // Other ids return false and leave the axis offset as it was.
    if (!swctension::hasTempValue(aParameter) || aParameter->getId() != swctension::kSewScaleX) {
        return false;
    }
    const double key = swctension::tempValue(aParameter);
    double value = 0.0;
    getCorrespondigEmpiricalThreadTensionShiftValue(key, value);
    swctension::traceMaster("CSwcTTShifterEmpiricalStrategyScaleXControlled::notifyScaleChanged( ScaleX " +
                            traceNumber(key) + " )" + "  ThreadTensionOffset = " + traceNumber(value));
    swctension::tensionAxis()->setOffset(static_cast<float>(value));
    return true;
}

} // namespace SWC

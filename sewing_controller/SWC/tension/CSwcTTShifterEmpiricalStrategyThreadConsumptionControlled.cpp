/*
 * Sets the tension axis to the offset that the empirical table gives for the thread consumption,
 * and traces both numbers.
 */
#include "sewing_controller/SWC/tension/CSwcTTShifterEmpiricalStrategyThreadConsumptionControlled.h"

#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <cmath>

namespace SWC {

void CSwcTTShifterEmpiricalStrategyThreadConsumptionControlled::notifyNewThreadConsumption(float aMillimetres)
{
    swctension::traceMaster("Theoretischer Fadenbezug = " + traceNumber(aMillimetres) + "mm");
    // Zero is the offset that gets set if the lookup leaves the value alone. The key is the
    // consumption in millimetres, unscaled and widened to double.
    double value = 0.0;
    getCorrespondigEmpiricalThreadTensionShiftValue(aMillimetres, value);
    swctension::traceMaster(
        "CSwcTTShifterEmpiricalStrategyThreadConsumptionControlled::notifyNewThreadConsumption( Theoretischer "
        "Fadenbezug = " +
        traceNumber(aMillimetres) + " mm )" + "  ThreadTensionOffset = " + traceNumber(value));
    swctension::tensionAxis()->setOffset(static_cast<float>(value));
}

} // namespace SWC

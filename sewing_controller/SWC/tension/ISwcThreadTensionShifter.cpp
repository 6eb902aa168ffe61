/*
 * Gives shifters the configured offset for a needle-bar stroke, plus static wrappers around the
 * shared axis limits and the interpolation. The empirical lookup does not interpolate: it picks
 * one support point, and it reads the configuration on each call, so no copy of the offsets is
 * kept.
 */
#include "sewing_controller/SWC/tension/ISwcThreadTensionShifter.h"

#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <algorithm>
#include <cmath>

namespace SWC {

ISwcThreadTensionShifter::ISwcThreadTensionShifter(CSwcConfiguration* aConfiguration)
    : ISwcThreadTensionStrategy(aConfiguration)
{
}

void ISwcThreadTensionShifter::getCorrespondigEmpiricalThreadTensionShiftValue(const double& aKey, double& aValue)
{
    // The configuration is dereferenced here, so it must not be null and must still be alive.
    const CSwcConfiguration& c = *myConfiguration;
    // The position in the array is the stroke in millimetres, so the order of the ten entries
    // matters.
    const float offsets[] = {c.getEmpiricalTTShifterOffsetForNeedleBarStrokeMm0(),
                             c.getEmpTTShifterOffsetFNBStrokeMm1(),
                             c.getEmpTTShifterOffsetFNBStrokeMm2(),
                             c.getEmpTTShifterOffsetFNBStrokeMm3(),
                             c.getEmpTTShifterOffsetFNBStrokeMm4(),
                             c.getEmpTTShifterOffsetFNBStrokeMm5(),
                             c.getEmpTTShifterOffsetFNBStrokeMm6(),
                             c.getEmpTTShifterOffsetFNBStrokeMm7(),
                             c.getEmpTTShifterOffsetFNBStrokeMm8(),
                             c.getEmpTTShifterOffsetFNBStrokeMm9()};
    // Rounds to the nearest point and limits it to 0 to 9: 2.4 gives 2, 2.5 gives 3 and 12.0 gives
    // 9. The upper limit is applied before the cast, so a huge key cannot overflow the int.
    const int point = aKey < 0.5 ? 0 : static_cast<int>(std::min(9.0, std::floor(aKey + 0.5)));
    aValue = offsets[point];
    swctension::traceMaster("ISwcThreadTensionShifter::getCorrespondigEmpiricalThreadTensionShiftValue( aKey = " +
                            traceNumber(aKey) + " aValue = " + traceNumber(aValue) + " )");
}

void ISwcThreadTensionShifter::getNeedlePositionXRange(double& aRange)
{
    aRange = swctension::needlePositionXRange();
}

void ISwcThreadTensionShifter::getFeedYMax(double& aMax)
{
    aMax = swctension::feedYMax();
}

void ISwcThreadTensionShifter::interpolateOffset(double aX0, double aKey, double aX1, double aY0, double& aOut,
                                                 double aY1, bool aInterpolate)
{
    // Mind the order: aOut stands before aY1 in this signature, while the helper takes both y
    // values together.
    aOut = swctension::interpolateOffset(aX0, aKey, aX1, aY0, aY1, aInterpolate);
}

} // namespace SWC

/*
 * Streams an axis's configured ranges, derives its longest move from them, and finds the strategy
 * and the probe output by name. The two lookups answer null for whatever is absent, so a caller
 * must test the result before using it. The ranges are plain data without a lock.
 */
#include "io/UHD/StepperAxisConfig.h"

#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <cstdlib>

namespace UHD {

void CStepperAxisRanges::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "LogicalUnitRangeMin", logicalUnitRangeMin);
    SERI::addSimple(context, "LogicalUnitRangeMax", logicalUnitRangeMax);
    SERI::addSimple(context, "LogicalUnitMappingOrigin", logicalUnitMappingOrigin);
    SERI::addSimple(context, "DeviceUnitRangeMin", deviceUnitRangeMin);
    SERI::addSimple(context, "DeviceUnitRangeMax", deviceUnitRangeMax);
    SERI::addSimple(context, "DeviceUnitMappingOrigin", deviceUnitMappingOrigin);
    SERI::addSimple(context, "CalibrationSteps", calibrationSteps);
    SERI::addSimple(context, "StepPositionAfterCalibration", stepPositionAfterCalibration);
}

std::int32_t CStepperAxisRanges::getMaxTraversingSteps() const
{
    // Widened to 64 bits before subtracting, because two 32-bit limits can lie further apart than
    // a 32-bit result holds.
    const std::int64_t range = std::llabs(std::int64_t(deviceUnitRangeMax) - deviceUnitRangeMin);
    const std::int64_t calibration = std::llabs(std::int64_t(calibrationSteps));
    // Limits 0 and 4000 with -5000 calibration steps give 5000; a distance beyond INT32_MAX is cut
    // to it.
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::max(range, calibration), INT32_MAX));
}

MMU::CRcPtr<IOPI::IStepperRampStrategy> findStrategy(const MMU::CRcPtr<IOPI::CStepperRampStrategyRoot>& tree,
                                                     const std::string& name)
{
    return tree.isNull() ? MMU::CRcPtr<IOPI::IStepperRampStrategy>() : tree->find(name);
}

IOPI::IDigitalOutput* openProbeOutput(const char* name)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    IOPI::IDigitalOutput* probe =
        IOPI::IDigitalOutput::fromIOPoint(points != nullptr ? points->getIOPoint(name) : nullptr);
    // Evaluated left to right, so a point that fails its check is not opened.
    if (probe == nullptr || !probe->check() || !probe->open()) {
        return nullptr;
    }
    // Must follow the successful open(); the caller gets an output that starts low.
    probe->setValue(0);
    return probe;
}

} // namespace UHD

#pragma once
// What the handlers of the stepper axes configure alike: the mapping between the logical unit
// (millimetres) and the device unit (steps) with the calibration's distance, the strategy lookup
// in the configured tree and the probe output. Each handler keeps its own further values.
#include "framework/MMU/CRcPtr.h"

#include <cstdint>
#include <string>

namespace IOPI {
class CStepperRampStrategyRoot;
class IDigitalOutput;
class IStepperRampStrategy;
}

namespace SERI {
class ISerContext;
}

namespace UHD {

// The configured ranges of one stepper axis; a plain value the handler owns.
struct CStepperAxisRanges {
    float logicalUnitRangeMin = 0;
    float logicalUnitRangeMax = 0;
    float logicalUnitMappingOrigin = 0;
    std::int32_t deviceUnitRangeMin = 0;
    std::int32_t deviceUnitRangeMax = 0;
    std::int32_t deviceUnitMappingOrigin = 0;
    std::int32_t calibrationSteps = 0;
    std::int32_t stepPositionAfterCalibration = 0;

    // Declares the eight values in this order under their configured names ("LogicalUnitRangeMin"
    // ... "StepPositionAfterCalibration").
    void serialize(SERI::ISerContext& context);
    // The longest move the axis makes: the device range or the calibration's distance, whichever
    // is longer, held to the 32-bit range.
    std::int32_t getMaxTraversingSteps() const;
};

// The strategy of that name in the tree; null without a tree or without such a strategy.
MMU::CRcPtr<IOPI::IStepperRampStrategy> findStrategy(const MMU::CRcPtr<IOPI::CStepperRampStrategyRoot>& tree,
                                                     const std::string& name);

// The digital output of that name, opened and set to 0; null where the point is missing, fails
// its check or does not open.
IOPI::IDigitalOutput* openProbeOutput(const char* name);

} // namespace UHD

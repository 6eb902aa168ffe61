// The longest move of a stepper axis from its configured ranges: the device range against the
// calibration's distance, whichever way round they are given, held to the 32-bit range.
#include "io/UHD/StepperAxisConfig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(StepperAxisRanges, LongestMoveIsTheLargerOfRangeAndCalibration)
{
    struct Case {
        std::int32_t rangeMin, rangeMax, calibration, want;
    };
    const Case cases[] = {
        {0, 400, 100, 400},                           // the range is longer
        {-200, 100, 500, 500},                        // the calibration is longer
        {100, -100, -50, 200},                        // a range given the wrong way round and a negative calibration
        {0, 0, -700, 700},     {kMin, kMax, 0, kMax}, // wider than 32 bits: held
        {0, 0, kMin, kMax},                           // its magnitude does not fit either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rangeMin << ".." << c.rangeMax << " calibration " << c.calibration);
        UHD::CStepperAxisRanges ranges;
        ranges.deviceUnitRangeMin = c.rangeMin;
        ranges.deviceUnitRangeMax = c.rangeMax;
        ranges.calibrationSteps = c.calibration;
        EXPECT_EQ(ranges.getMaxTraversingSteps(), c.want);
    }
}

} // namespace

#pragma once
// The timing of a stepper's moves as a step generator runs them: a constant step time and the
// step times of the acceleration and of the deceleration. The emulated stepper reads one to answer
// how long a move takes; it takes nanoseconds there. A plain value owned by its builder.
#include "io/IOPI/ramps/CStepWordList.h"

#include <cstdint>
#include <utility>

namespace IOPI {

class CStepperTimingProfile {
public:
    CStepperTimingProfile() = default;
    CStepperTimingProfile(std::uint32_t constantStepTime, CStepWordList accelerationStepTimes,
                          CStepWordList decelerationStepTimes)
        : m_constantStepTime(constantStepTime), m_accelerationStepTimes(std::move(accelerationStepTimes)),
          m_decelerationStepTimes(std::move(decelerationStepTimes))
    {
    }

    std::uint32_t getConstantStepTime() const { return m_constantStepTime; }
    const CStepWordList& getAccelerationStepTimes() const { return m_accelerationStepTimes; }
    const CStepWordList& getDecelerationStepTimes() const { return m_decelerationStepTimes; }

private:
    std::uint32_t m_constantStepTime = 0;
    CStepWordList m_accelerationStepTimes;
    CStepWordList m_decelerationStepTimes;
};

} // namespace IOPI

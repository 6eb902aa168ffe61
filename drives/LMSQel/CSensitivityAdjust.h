#pragma once
// The length sensor's three outputs: the sensitivity set-points of channels A and B and the
// filter circuit switch. Keeps the calibrated sensitivities read from the configuration and the
// channels' common upper range limit. Thread: the length measurement manager's. Owned by that
// manager; the points belong to the IO-point registry.
#include "framework/SYMI/CConfirmationToken.h"

#include <cstdint>

namespace IOPI {
class IAnalogOutput;
class IDigitalOutput;
}

namespace LMSQel {

class CLMSQelConfiguration;

class CSensitivityAdjust {
public:
    static constexpr const char* kChannelAPoint = "aoLmsChannelA";
    static constexpr const char* kChannelBPoint = "aoLmsChannelB";
    static constexpr const char* kFilterPoint = "doLmsFilter";

    CSensitivityAdjust() = default;
    virtual ~CSensitivityAdjust() = default;

    // Looks the three points up; false only without an IO-point manager. A missing point is
    // reported by initialize.
    virtual bool resolveRelations();
    // Copies the calibrated sensitivities; false (with an Error trace) when either has no value.
    bool takeConfiguration(const CLMSQelConfiguration& configuration);
    // Opens the outputs, writes the calibrated sensitivities and switches the filter off. A
    // missing point, one that fails, or channels with differing ranges fail the step through the
    // token, with an Error trace.
    void initialize(const SYMI::CConfirmationTokenPtr& token);

    // Written unchanged: the callers keep the value within 0 to getMaxSensitivity.
    void setSensitivityA(std::int32_t value);
    void setSensitivityB(std::int32_t value);
    void enableFilter();
    void disableFilter();

    std::int32_t getMaxSensitivity() const { return m_maxSensitivity; }

private:
    std::int32_t m_maxSensitivity = 0;
    std::int32_t m_sensitivityA = 0;
    std::int32_t m_sensitivityB = 0;
    IOPI::IDigitalOutput* m_filter = nullptr;
    IOPI::IAnalogOutput* m_channelA = nullptr;
    IOPI::IAnalogOutput* m_channelB = nullptr;
};

} // namespace LMSQel

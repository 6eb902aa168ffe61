#pragma once
// The conversion between a thread tension and a position of the tension stepper. Tensions are
// handed over multiplied by 10 (a tension of 4.5 travels as 45). Thread: the thread tension's.
// Owned by the handler's configuration.
#include "drives/TTAKX1/CTTAHandler.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace TTAKX1 {

class CTTAHandler::ITension2StepperPosition : public SERI::IComplexType {
public:
    ~ITension2StepperPosition() override = default;

    // The stepper position of the tension (times 10); false when none can be computed, also for a
    // tension that is not a number or whose position lies beyond 32 bits.
    virtual bool toStepperPosition(double tensionTimes10, std::int32_t& steps) = 0;
    // The tension (times 10) of the stepper position; false when none can be computed.
    virtual bool toTension(std::int32_t steps, double& tensionTimes10) = 0;

    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

protected:
    ITension2StepperPosition() = default;

    // A computed position plus one half, truncated toward zero; false (steps unchanged) for NaN and
    // for a position beyond 32 bits.
    static bool roundedSteps(double position, std::int32_t& steps)
    {
        const double shifted = position + 0.5;
        if (!(shifted > INT32_MIN - 1.0 && shifted < INT32_MAX + 1.0)) {
            return false;
        }
        steps = static_cast<std::int32_t>(shifted);
        return true;
    }

private:
    std::uint16_t m_objectId = 1;
};

} // namespace TTAKX1

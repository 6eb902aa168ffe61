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

    // The stepper position of the tension (times 10); false when none can be computed.
    virtual bool toStepperPosition(double tensionTimes10, std::int32_t& steps) = 0;
    // The tension (times 10) of the stepper position; false when none can be computed.
    virtual bool toTension(std::int32_t steps, double& tensionTimes10) = 0;

    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

protected:
    ITension2StepperPosition() = default;

private:
    std::uint16_t m_objectId = 1;
};

} // namespace TTAKX1

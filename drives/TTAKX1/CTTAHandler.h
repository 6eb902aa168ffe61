#pragma once
// The thread-tension handler: turns thread tensions into positions of the tension stepper and
// reached positions back into tensions. So far it holds its configurable conversions: the
// mapping between tension and stepper position and the step range that limits every target.
// Thread: the thread tension's. Owned by the thread-tension manager.
#include <memory>

namespace SERI {
class IComplexType;
}

namespace TTAKX1 {

class CTTAHandler {
public:
    class ITension2StepperPosition;
    class CTension2StepperLinearBend;
    class CTension2StepperZB;
    class CDeviceUnitRange;

    // The tension mapping of the serialised type name ("Tension2StepperLinearBend" or
    // "Tension2StepperZB"); null for any other name.
    static std::unique_ptr<ITension2StepperPosition> createTension2StepperPosition(const char* typeName);
};

} // namespace TTAKX1

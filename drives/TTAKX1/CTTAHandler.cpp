#include "drives/TTAKX1/CTTAHandler.h"

#include "drives/TTAKX1/CTension2StepperLinearBend.h"
#include "drives/TTAKX1/CTension2StepperZB.h"

#include <string_view>

namespace TTAKX1 {

std::unique_ptr<CTTAHandler::ITension2StepperPosition> CTTAHandler::createTension2StepperPosition(const char* typeName)
{
    const std::string_view name = typeName != nullptr ? typeName : "";
    if (name == "Tension2StepperLinearBend") {
        return std::make_unique<CTension2StepperLinearBend>();
    }
    if (name == "Tension2StepperZB") {
        return std::make_unique<CTension2StepperZB>();
    }
    return nullptr;
}

} // namespace TTAKX1

#pragma once
// The end conditions of the stepper script commands: the script's text and the stepper's edge
// code. Package-internal.
#include "io/IOPI/points/IStepper.h"

#include <string>

namespace IOPI {

struct StepperEndCondition {
    const char* text;
    int edge;
};

constexpr StepperEndCondition kStepperEndConditions[] = {
    {"PositiveEdge", IStepper::kRisingEdge},
    {"NegativeEdge", IStepper::kFallingEdge},
    {"BothEdges", IStepper::kEitherEdge},
};

// The edge code of the text, compared exactly; false, edge left alone, for any other text.
inline bool findStepperEndCondition(const std::string& text, int& edge)
{
    for (const StepperEndCondition& condition : kStepperEndConditions) {
        if (text == condition.text) {
            edge = condition.edge;
            return true;
        }
    }
    return false;
}

} // namespace IOPI

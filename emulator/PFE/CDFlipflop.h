#pragma once
// A D flip-flop node: active-low set (wins) and reset, and on a rising clock (the previous clock
// exactly 0, the current one above 0) the output takes the value of InputData, not normalised.
// The clock is remembered at every computation; a node that is not computed misses edges.
// Thread: as CExpression. Owned by the parent's map.
#include "emulator/PFE/CExpression.h"

namespace PFE {

class CDFlipflop : public CExpression {
public:
    const char* getName() const override { return "DFlipflop"; }
    // "InputClock", "InputData", "InputNotReset", "InputNotSet".
    void resolveInputs() override;
    double compute() override;

private:
    CExpression* m_clock = nullptr;
    CExpression* m_data = nullptr;
    CExpression* m_notReset = nullptr;
    CExpression* m_notSet = nullptr;
    double m_lastClock = 0.0;
};

} // namespace PFE

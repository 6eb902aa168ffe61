#pragma once
// The base of the nodes through which values leave the network (emulated input points, output
// items): the value of the input "Value". The derived classes pass changes on in onValueChanged.
// Thread: as CExpression. Owned by the parent's map.
#include "emulator/PFE/CExpression.h"

namespace PFE {

class COutputExpression : public CExpression {
public:
    void resolveInputs() override { m_input = addInput("Value"); }
    double compute() override { return m_input->getValue(); }

private:
    CExpression* m_input = nullptr;
};

} // namespace PFE

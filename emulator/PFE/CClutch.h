#pragma once
// A clutch for a position within one revolution (0 <= value < 1): while "InputDeclutch" is 0 it
// passes each change of "InputValue" on to its output (a change of more than half a revolution
// counts as the shorter way round the wrap), while it is not 0 the output holds. With MinValue and
// MaxValue different the output is limited to them; it is always wrapped into 0 ... 1. The output
// starts as "InitialValue", replaced by the stored one, and is saved when the save message
// arrives. Thread: compute as CExpression; the save message on the thread that made the node.
// Owned by the parent's map.
#include "emulator/PFE/CExpression.h"
#include "emulator/PFEI/CMsgPFESaveItemValues.h"

namespace PFE {

class CClutch : public CExpression, public PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesReceiver {
public:
    const char* getName() const override { return "Clutch"; }
    // "InitialValue" and the stored value, "MinValue", "MaxValue" (Float), then the inputs
    // "InputDeclutch" and "InputValue".
    void resolveInputs() override;
    double compute() override;
    void onMsgPFESaveItemValues(PFEI::CMsgPFESaveItemValues* message) override;

private:
    CExpression* m_declutch = nullptr;
    CExpression* m_input = nullptr;
    // Guarded by the expression lock once the network is prepared.
    double m_lastInput = 0.0;
    double m_output = 0.0;
    bool m_first = true;
    double m_initialValue = 1.0;
    double m_minValue = 0.0;
    double m_maxValue = 0.0;
};

} // namespace PFE

#pragma once
// The base of the nodes whose value is set from outside the network (emulated output points,
// input items): the value starts as "InitialValue", replaced by the stored one, and is saved when
// the save message arrives. Thread: the save message on the thread that made the node (the
// emulator's); setInputValue on any thread. Owned by the parent's map.
#include "emulator/PFE/CExpression.h"
#include "emulator/PFEI/CMsgPFESaveItemValues.h"

namespace PFE {

class CInputExpression : public CExpression, public PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesReceiver {
public:
    bool isInput() const override { return true; }
    // "InitialValue" (Float), then the stored value when there is one.
    void resolveInputs() override;
    double compute() override { return m_inputValue; }
    void onMsgPFESaveItemValues(PFEI::CMsgPFESaveItemValues* message) override;

    // Sets the value and updates the network, under the expression lock.
    void setInputValue(double value);

protected:
    // The value; read under the expression lock once the network is prepared.
    double getInputValue() const { return m_inputValue; }

private:
    // Guarded by the expression lock once the network is prepared.
    double m_inputValue = 0.0;
};

} // namespace PFE

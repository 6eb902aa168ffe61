#pragma once
// The start/step button of the service test as a value model (range 0 to 2): 1 while the test
// runs, 2 while it steps, else 0. Setting any value asks for the next step while the test runs or
// steps and for a start otherwise; the value changes only when the test reports its next state.
// Thread: the UI thread. Counted and ended as its base.
#include "ui/UICSrc/CUICSrcModelState.h"

namespace UICSrc {

class CUICSrcModelStartStep : public CUICSrcModelState {
public:
    explicit CUICSrcModelStartStep(FwThread* thread) : CUICSrcModelState(thread) {}

    const char* getHandlerName() const override { return "CUICSrcModelStartStep"; }
    float getMaximum() override { return 2.0F; }
    float getValue() override { return isTestActive() ? static_cast<float>(getState()) : 0.0F; }
    void setValue(float /*value*/) override { sendCommand(isTestActive() ? 1 : 0); }
};

} // namespace UICSrc

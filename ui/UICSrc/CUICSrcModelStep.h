#pragma once
// The step button of the service test as a value model (range 0 to 1): 1 while the test runs or
// steps, else 0. Setting any value asks for the next step.
// Thread: the UI thread. Counted and ended as its base.
#include "ui/UICSrc/CUICSrcModelState.h"

namespace UICSrc {

class CUICSrcModelStep : public CUICSrcModelState {
public:
    explicit CUICSrcModelStep(FwThread* thread) : CUICSrcModelState(thread) {}

    const char* getHandlerName() const override { return "CUICSrcModelStep"; }
    float getMaximum() override { return 1.0F; }
    float getValue() override { return isTestActive() ? 1.0F : 0.0F; }
    void setValue(float /*value*/) override { sendCommand(1); }
};

} // namespace UICSrc

#pragma once
// The start/stop switch of the service test as a value model (range 0 to 1): 1 while the test
// runs or steps, else 0. Setting it to 0 asks the test to stop, any other value to start; the
// value itself changes only when the test reports its next state.
// Thread: the UI thread. Counted and ended as its base.
#include "ui/UICSrc/CUICSrcModelState.h"

namespace UICSrc {

class CUICSrcModelStartStop : public CUICSrcModelState {
public:
    explicit CUICSrcModelStartStop(FwThread* thread) : CUICSrcModelState(thread) {}

    const char* getHandlerName() const override { return "CUICSrcModelStartStop"; }
    float getMaximum() override { return 1.0F; }
    float getValue() override { return isTestActive() ? 1.0F : 0.0F; }
    // 0 sends eStop (also when no test runs), any other value eStart.
    void setValue(float value) override { sendCommand(value != 0.0F ? 0 : 2); }
};

} // namespace UICSrc

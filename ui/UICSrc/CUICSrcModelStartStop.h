#pragma once
// The start/stop switch of the service test as a value model (range 0 to 1): 1 while the test
// runs or steps, else 0. Setting it will start or stop the test when the service UI follows the
// test; this least form only shows the state.
// Thread: the UI thread. Counted as its base.
#include "ui/UICSrc/CUICSrcModelState.h"

namespace UICSrc {

class CUICSrcModelStartStop : public CUICSrcModelState {
public:
    explicit CUICSrcModelStartStop(FwThread* thread) : CUICSrcModelState(thread) {}

    float getMaximum() override { return 1.0F; }
    float getValue() override { return isTestActive() ? 1.0F : 0.0F; }
};

} // namespace UICSrc

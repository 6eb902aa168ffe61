#pragma once
// The change of a position within one revolution between two computations (a change of more than
// half a revolution counts as the shorter way round the wrap). The emulator's tick updates the
// node once "TimeOut" seconds of ticks passed without a computation, so the change falls back to
// 0 at most that long after the input stopped changing; it needs the tick until then. A
// "TimeOut" that is negative or not a finite number refuses the namespace; one beyond the ticks
// an int counts is held at that many.
// Thread: the tick synchronously on the emulator's thread; compute as CExpression. Owned by the
// parent's map.
#include "emulator/PFE/CExpression.h"
#include "emulator/PFE/CMsgPFETick.h"

namespace PFE {

class CDerivation : public CExpression, public CMsgPFETick::CMsgPFETickReceiver {
public:
    CDerivation();

    const char* getName() const override { return "Derivation"; }
    // The input "Input", then "TimeOut" (Float, seconds).
    void resolveInputs() override;
    double compute() override;
    void onMsgPFETick(CMsgPFETick* message) override;

private:
    CExpression* m_input = nullptr;
    // Guarded by the expression lock once the network is prepared.
    bool m_first = true;
    double m_output = 0.0;
    double m_lastInput = 0.0;
    // The ticks without a computation after which the tick updates the node; set while resolving.
    int m_timeOutTicks = 0;
    // Held at its largest: a node left alone for a long time keeps falling due.
    int m_tickCount = 0;
};

} // namespace PFE

#pragma once
// An emulated digital input: the machine software reads the value that the network computed for
// this node, as last computed, truncated toward zero to 32 bits, and its interrupt callback is
// called after every propagation that changed the value. Thread: read on any thread without the
// lock; the callback on the updating thread, under the expression lock (NOTE 1 of CExpression.h).
// Owned by the parent's map.
#include "emulator/PFE/COutputExpression.h"
#include "emulator/PFE/EmulatedPoint.h"
#include "io/IOPI/points/IDigitalInput.h"

#include <cstdint>

namespace PFE {

class CDigitalInputPoint : public CEmulatedPoint<IOPI::IDigitalInput, COutputExpression> {
public:
    const char* getName() const override { return "DigitalInputPoint"; }
    bool read(std::int32_t& value) override;
    // Null clears it.
    bool setInterruptCB(IOPI::IInterruptCB* callback) override;
    void onValueChanged(double value) override;

private:
    // Guarded by the expression lock.
    IOPI::IInterruptCB* m_interruptCB = nullptr;
};

} // namespace PFE

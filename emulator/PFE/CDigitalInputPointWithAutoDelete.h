#pragma once
// An emulated digital input whose masked bits ("AutoDeleteMask") are events: a masked bit seen set
// is reported by the next read, once, even when the value has dropped it again meanwhile; a bit
// that stays set is not reported again until the value changes. It calls no interrupt callback.
// Thread: read on any thread (it recomputes a dirty node, under the expression lock). Owned by the
// parent's map.
#include "emulator/PFE/CDigitalInputPoint.h"

#include <cstdint>

namespace PFE {

class CDigitalInputPointWithAutoDelete : public CDigitalInputPoint {
public:
    const char* getName() const override { return "DigitalInputPointWithAutoDelete"; }
    // As the digital input, then "AutoDeleteMask" (UnsignedInteger).
    void resolveInputs() override;
    // (value & ~mask) | the masked bits latched since the last read; the latch is then cleared.
    bool read(std::int32_t& value) override;
    void onValueChanged(double value) override;

private:
    std::uint32_t m_autoDeleteMask = 0;
    // Guarded by the expression lock.
    std::uint32_t m_latchedBits = 0;
};

} // namespace PFE

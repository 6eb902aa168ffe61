#pragma once
// An emulated analog input: the machine software reads the value that the network computed for
// this node, as last computed, truncated toward zero to 32 bits. Thread: read on any thread,
// without the lock. Owned by the parent's map.
#include "emulator/PFE/COutputExpression.h"
#include "emulator/PFE/EmulatedPoint.h"
#include "io/IOPI/points/IAnalogInput.h"

#include <cstdint>

namespace PFE {

class CAnalogInputPoint : public CEmulatedPoint<IOPI::IAnalogInput, COutputExpression> {
public:
    const char* getName() const override { return "AnalogInputPoint"; }
    // The mode is not used.
    bool read(std::int32_t& value, int mode) override;
};

} // namespace PFE

#pragma once
// An emulated digital output: the machine software's value becomes the value of this input node
// (exactly, without a range check) and flows through the network. The value is kept like that of
// every input node. Thread: setValue on the writing component's thread, under the expression lock.
// Owned by the parent's map.
#include "emulator/PFE/CInputExpression.h"
#include "emulator/PFE/EmulatedPoint.h"
#include "io/IOPI/points/IDigitalOutput.h"

#include <cstdint>

namespace PFE {

class CDigitalOutputPoint : public CEmulatedPoint<IOPI::IDigitalOutput, CInputExpression> {
public:
    const char* getName() const override { return "DigitalOutputPoint"; }
    void setValue(std::uint32_t value) override { setInputValue(static_cast<double>(value)); }
};

} // namespace PFE

#pragma once
// An emulated digital input that latches short pulses, for a sensor whose pulses may be shorter
// than the time between two reads of the machine software (the thread-preload sensor). Besides
// its level, read reports what happened since the last read: 0x02 the input was high, 0x04 it was
// low, 0x08 a rising edge, 0x10 a falling edge. Thread: the flags are set by the thread that
// propagates a change through the network (under the expression lock) and read and reset by the
// machine's thread without the lock, so they are one atomic word. Owned by the parent's map.
#include "emulator/PFE/CDigitalInputPoint.h"

#include <atomic>
#include <cstdint>

namespace PFE {

class CDigitalInputPointThreadPreload : public CDigitalInputPoint {
public:
    static constexpr std::uint32_t kWasHigh = 0x02;
    static constexpr std::uint32_t kWasLow = 0x04;
    static constexpr std::uint32_t kRisingEdge = 0x08;
    static constexpr std::uint32_t kFallingEdge = 0x10;

    const char* getName() const override { return "DigitalInputPointThreadPreload"; }
    // Bit 0 of the last value, or-ed with the flags gathered since the last read; the flags then
    // restart with the level of that value (kWasHigh or kWasLow).
    bool read(std::int32_t& value) override;
    // The value of "Value"; records the level and an edge against the previous value.
    double compute() override;

private:
    std::atomic<std::uint32_t> m_flags{0};
};

} // namespace PFE

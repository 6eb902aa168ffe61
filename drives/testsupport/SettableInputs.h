#pragma once
// For the drives' tests: a digital and an analog input whose value the test sets from its own
// thread while the component under test polls it on another.
#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IDigitalInput.h"

#include <atomic>
#include <cstdint>

namespace drivetest {

class SettableDigitalInput : public IOPI::IDigitalInput {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 1; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value) override
    {
        value = level.load();
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
    std::atomic<std::int32_t> level{0};
};

// An analog input 0 ... rangeMax (255 unless set).
class SettableAnalogInput : public IOPI::IAnalogInput {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return rangeMax.load(); }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value, int) override
    {
        value = reading.load();
        return true;
    }
    std::atomic<std::int32_t> reading{0};
    std::atomic<std::uint32_t> rangeMax{255};
};

} // namespace drivetest

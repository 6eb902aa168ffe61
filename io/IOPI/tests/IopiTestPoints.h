#pragma once
// Points of the simplest kinds for the IO tests: they answer every operation that their kind
// leaves open and keep the defaults of the rest.
#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IStepper.h"

namespace ioptest {

class TestDigitalInput : public IOPI::IDigitalInput {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 1; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value) override
    {
        value = level;
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
    std::int32_t level = 0;
};

class TestAnalogInput : public IOPI::IAnalogInput {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 1023; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value, int) override
    {
        value = 512;
        return true;
    }
};

// A stepper that keeps every default of the interface.
class TestStepper : public IOPI::IStepper {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 100; }
    std::uint32_t getRangeMin() override { return 0; }
};

} // namespace ioptest

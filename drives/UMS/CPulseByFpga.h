#pragma once
// Hammers through the FPGA's pulse block: the interval and the weight go to its registers once,
// and the mode output switches the pulsing on and off. Thread: the drive's. Owned by the hammer
// observer.
#include "drives/UMS/CHammerObserver.h"

#include <cstdint>

namespace UMS {

class CDrive::CHammerObserver::CPulseByFpga : public IPulser {
public:
    const char* getName() const override { return "UMS_CPulseByFpga"; }

    // Opens the mode output and writes the interval and weight registers; true only when all
    // five outputs were found.
    bool initialize() override;
    void start() override;
    void stop() override;

    // A time in ms in the FPGA's register units.
    static std::uint32_t toRegister(std::uint32_t ms) { return (ms * 66000u) >> 12; }

private:
    IOPI::IDigitalOutput* m_mode = nullptr;
};

} // namespace UMS

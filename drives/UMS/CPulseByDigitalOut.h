#pragma once
// Hammers with any digital output ("DigitalOut") while the drive holds its set-point at 0: every
// 10 ms tick counts on; within each "IntervalMs" the output is at its range minimum for the first
// "WeightMs" and at its maximum for the rest. Thread: the drive's; its timer ticks arrive there.
// Owned by the hammer observer.
#include "drives/UMS/CHammerObserver.h"

#include <cstdint>
#include <string>

namespace UMS {

class CDrive::CHammerObserver::CPulseByDigitalOut : public IPulser, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr std::uint32_t kTickMs = 10;

    ~CPulseByDigitalOut() override;

    const char* getName() const override { return "UMS_CPulseByDigitalOut"; }
    void serialize(SERI::ISerContext& context) override;

    // Finds the output named by "DigitalOut".
    bool initialize() override;
    // Has the drive stand still (its Hammer state), then pulses.
    void start() override;
    // Stops pulsing, leaves the output at its minimum and lets the drive return to its target.
    void stop() override;

    void onTimeout(MSGI::CMsgTimer* message) override;

private:
    std::string m_digitalOut;
    std::uint32_t m_counterMs = 0;
    IOPI::IDigitalOutput* m_output = nullptr;
};

} // namespace UMS

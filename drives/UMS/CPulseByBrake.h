#pragma once
// Hammers with the motor brake: every 10 ms tick counts on; within each "IntervalMs" the brake is
// released for the first "WeightMs" and applied for the rest. Thread: the drive's; its timer
// ticks arrive there. Owned by the hammer observer.
#include "drives/UMS/CHammerObserver.h"

#include <cstdint>

namespace UMS {

class CDrive::CHammerObserver::CPulseByBrake : public IPulser, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr std::uint32_t kTickMs = 10;

    ~CPulseByBrake() override;

    const char* getName() const override { return "UMS_CPulseByBrake"; }

    // Finds "doMainMotorBrake" (the drive opens it).
    bool initialize() override;
    void start() override;
    void stop() override;

    void onTimeout(MSGI::CMsgTimer* message) override;

private:
    IOPI::IDigitalOutput* m_brake = nullptr;
    std::uint32_t m_counterMs = 0;
};

} // namespace UMS

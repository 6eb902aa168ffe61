#pragma once
// Receives the main shaft's measured speed. Called on the drive's thread.
#include <cstdint>

namespace UMS {

class ISpeedMeasureCB {
public:
    virtual ~ISpeedMeasureCB() = default;

    // The speed in rpm (a magnitude) after each valid measurement.
    virtual void onSpeedMeasured(std::int32_t rpm) = 0;

protected:
    ISpeedMeasureCB() = default;
    ISpeedMeasureCB(const ISpeedMeasureCB&) = default;
    ISpeedMeasureCB& operator=(const ISpeedMeasureCB&) = default;
};

} // namespace UMS

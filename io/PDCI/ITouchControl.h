#pragma once
// The touch-screen calibration of a pointing-device control. No component of this system
// implements it; the UI's calibration action asks the manager for it and does without.
#include <cstdint>

namespace PDCI {

class ITouchCalibrationCB;

class ITouchControl {
public:
    virtual ~ITouchControl() = default;

    // Ends the calibration; answered with onCalibrationDone.
    virtual void finishCalibration() = 0;
    // Starts a calibration whose answers go to the callback (borrowed until the calibration ends).
    virtual void startCalibration(ITouchCalibrationCB* callback) = 0;
    // Takes the point at the position (pixels of the machine screen); answered with
    // onCalibrationPointDone.
    virtual void calibratePoint(std::int32_t x, std::int32_t y) = 0;
};

} // namespace PDCI

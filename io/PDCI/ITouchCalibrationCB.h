#pragma once
// The answers of a touch-screen calibration, implemented by the UI's calibration action and called
// by the touch control on its own thread.
namespace PDCI {

class ITouchCalibrationCB {
public:
    virtual ~ITouchCalibrationCB() = default;

    virtual void onCalibrationDone(bool success) = 0;
    virtual void onCalibrationPointDone(bool success) = 0;
};

} // namespace PDCI

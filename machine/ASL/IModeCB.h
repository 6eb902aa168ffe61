#pragma once
// The callback of the stitch-regulator mode tracker: the sub-mode is changing, the stitch-regulator
// mode or the sensor-test mode is in force. Thread: the stitch regulator's.

namespace ASL {

class IModeCB {
public:
    virtual ~IModeCB() = default;

    virtual void onModeChanging() = 0;
    virtual void onStitchRegulatorMode() = 0;
    virtual void onTestZrlSensorMode() = 0;

protected:
    IModeCB() = default;
    IModeCB(const IModeCB&) = default;
    IModeCB& operator=(const IModeCB&) = default;
};

} // namespace ASL

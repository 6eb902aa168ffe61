#pragma once
// The presser-foot stepper as the pressure statechart drives it: calibration, moves in steps and
// millimetres, the conversion between the two and the state of the stepper.
// Thread: the presser-foot pressure manager's.
#include "framework/SYMI/CConfirmationToken.h"

#include <cstdint>
#include <optional>
#include <string>

namespace PFPKX1 {

class IPresserFootStepper {
public:
    virtual ~IPresserFootStepper() = default;

    // immediate: start at once instead of waiting for the main shaft's clearance window.
    virtual void calibrate(bool) {}
    virtual void doCalibrate(SYMI::CConfirmationTokenPtr token) = 0;
    virtual void doInitialize(SYMI::CConfirmationTokenPtr token) = 0;
    virtual void moveToPositionMm(double mm) = 0;
    virtual void moveToPositionSteps(std::int32_t steps) = 0;
    virtual void confirmStep(SYMI::CConfirmationTokenPtr token) = 0;
    // False when the configuration cannot be used.
    virtual bool readConfiguration() = 0;
    virtual bool resolveRelations() { return true; }
    virtual std::int32_t getMaxSteps() const = 0;
    virtual std::int32_t getMinSteps() const = 0;
    virtual std::string getTypeName() const = 0;
    virtual std::uint16_t getObjectId() const = 0;
    // Both write the current position and answer false while a move is pending.
    virtual bool getPositionSteps(std::int32_t& steps) const = 0;
    virtual bool getPositionMm(double& mm) const = 0;
    virtual double stepsToMm(std::int32_t steps) = 0;
    // The step position of a height; none for a height that is not finite or whose step position
    // lies beyond 32 bits.
    virtual std::optional<std::int32_t> mmToSteps(double mm) = 0;
    virtual void setObjectId(std::uint16_t objectId) = 0;

protected:
    IPresserFootStepper() = default;
    IPresserFootStepper(const IPresserFootStepper&) = default;
    IPresserFootStepper& operator=(const IPresserFootStepper&) = default;
};

} // namespace PFPKX1

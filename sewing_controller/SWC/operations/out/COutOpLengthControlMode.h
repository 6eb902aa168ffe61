#pragma once
// Publishes SEW_LENGTH_CONTROL_MODE and the four length-control switches of a pattern
// (SEW_MANUAL_IS_ACTIVE, SEW_LMS_IS_ACTIVE, SEW_STITCH_COUNTER_IS_ACTIVE, SEW_MM_COUNTER_IS_ACTIVE).
// When the mode comes into scope or changes it switches the length sensor on (modes 1 and 5) or
// off, shows the mode's widgets and rewinds to the combination's pattern of the mode; the manual
// switch decides whether the pattern's tapering length is shown. The mode leaving its scope
// switches the sensor off.
// Thread: the sewing controller's. Owned by the operation registry; the sensor observer and the
// combination starter (taken from the controller at construction) are borrowed.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class CSwcCombinationStarter;
class CSwcLMSSensorCB;

class COutOpLengthControlMode : public COutOperation {
public:
    // A null sensor observer is a programming error (assertion).
    COutOpLengthControlMode(ISewingController* aController, CSwcLMSSensorCB* aLMSSensorObserver);
    ~COutOpLengthControlMode() override;

    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    // An id other than the mode and the four switches is a programming error (Error trace and
    // assertion).
    void onCLExitScope(std::int32_t aId) override;

private:
    void switchSensor(bool aOn);
    // Switches the sensor and writes the mode into its control link.
    void setLengthControlMode(bool aSensorOn, std::int32_t aMode);
    // The mode's first pattern: the length-sensor, stitch-counter, manual or millimetre-counter
    // pattern; mode 0 and unknown modes rewind nothing.
    void rewindToPatternOfMode(std::int32_t aMode);
    // A change of the mode at combination level: sensor, trace and widgets.
    void handleLengthControlMode(const PARI::ParameterConstPtr& aMode);
    // Shows the tapering length unless the manual switch is on (or has no value), then rewinds
    // to the current pattern.
    void handleManual(const PARI::ParameterConstPtr& aManual);
    CSwcCombinationStarter& starter() const;

    CSwcLMSSensorCB* myLMSSensorObserver;
    CSwcCombinationStarter* myCombinationStarter;
};

} // namespace SWC

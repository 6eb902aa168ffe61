#pragma once
// A logical axis: the sewing controller's handle to one device that takes set-points while the
// machine sews. This class is both the base of the concrete axes and the default axis that stands
// in where none is mounted: its operations only note that no axis is there, and the operations of
// one kind of axis (clutch flags, thread tension) stop the process when they reach another kind.
// Thread: the sewing-controller manager's thread only; no locks. Owned by the axis server.
#include "sewing_controller/SWC/core/ASwcObject.h"

#include <cstdint>

namespace SWC {

class CSwcLogicalAxis : public ASwcObject {
public:
    // name heads the range traces ("CSwcLogicalAxis" for the default axis); not owned.
    explicit CSwcLogicalAxis(const char* name = "CSwcLogicalAxis");
    ~CSwcLogicalAxis() override = default;

    virtual bool disable();
    virtual bool enable();
    virtual void doMove(bool aClutched);
    // aValue in millimetres, or the parameter value of a parameter axis.
    virtual void doMove(float aValue);
    virtual void doMove();
    virtual void notifyMaxTraversingRange();
    virtual void getActualValue(bool& aValue);
    virtual void getActualValue(float& aValue);
    virtual void getEmphasis(float& aEmphasis);
    virtual void getValue(bool& aValue);
    virtual void getValue(float& aValue);
    virtual void getValue(std::int32_t& aValue);
    // The device's limits: millimetres (float) or steps of the driving stepper (32-bit).
    virtual void getMaxValueLowerBound(std::int32_t& aValue);
    virtual void getMaxValueLowerBound(float& aValue);
    virtual void getMaxValueUpperBound(std::int32_t& aValue);
    virtual void getMaxValueUpperBound(float& aValue);
    virtual void getMaxTraversingRange(float& aLowerBound, float& aUpperBound);
    virtual void getMinValueLowerBound(std::int32_t& aValue);
    virtual void getMinValueLowerBound(float& aValue);
    virtual void getMinValueUpperBound(std::int32_t& aValue);
    virtual void getMinValueUpperBound(float& aValue);
    virtual bool getMyIsNeedleBarClutchInvolved();
    // -1.0 on every axis but the thread tension.
    virtual float getMyComputedThreadTension();
    virtual bool getMyNeedleBarClutchHasToBeEnabled();
    virtual bool getMyNeedleBarClutchHasToBeEngaged();
    virtual float getMyParamPtrThreadTension();
    virtual bool isActive();
    virtual bool isAvailable();
    virtual void reset();
    virtual void setEmphasis(float aEmphasis);
    virtual void setValue(std::int32_t aValue);
    // Stores the range (millimetres, rounded to 0.01 and limited to the device) and sends it at once
    // on a sending axis. With the notify-different-only flag and no force, a request equal to the
    // stored range is dropped.
    virtual void setMaxTraversingRange(float aValueLowerBound, float aValueUpperBound, float aMaxStroke, bool aForce);
    virtual void setMyIsNeedleBarClutchInvolved(bool aInvolved);
    virtual void setMyNeedleBarClutchInvolvedAlways(bool aAlways);
    virtual void setMyNeedleBarClutchHasToBeEnabled(bool aEnabled);
    virtual void setMyNeedleBarClutchHasToBeEngaged(bool aEngaged);
    virtual void setMyThreadTension(float aTension);
    virtual void setMyThreadTensionValue(float aTension);
    virtual void setOffset(float aOffset);

    // Each rounds the value to 0.01 mm and limits it to the device before storing it.
    void setMyMaxStroke(float aValue);
    void setMyMaxTraversingRangeMmLowerBound(float aValue);
    void setMyMaxTraversingRangeMmUpperBound(float aValue);
    // Limits aValue in place to the axis's float max-value bounds; nothing without an axis.
    static void limitToRange(float& aValue, CSwcLogicalAxis* aAxis);
    void setMappingActive(bool aActive) { myMappingIsActive = aActive; }
    void setNotifyDifferentMaxTraversingRangeOnly(bool aOnly) { myNotifyDifferentMaxTraversingRangeOnly = aOnly; }
    bool getNotifyDifferentMaxTraversingRangeOnly() const { return myNotifyDifferentMaxTraversingRangeOnly; }
    float getMyMaxStroke() const { return myMaxStroke; }
    const char* getAxisName() const { return myName; }

    // The class-wide moves switch: while it is off the moving axes send nothing.
    static void setMovesEnabled(bool aEnabled);
    static bool areMovesEnabled();

protected:
    // Traces the not-available text at level Info.
    void noteNotAvailable() const;
    // Traces the kind-specific operation that reached the wrong axis and stops the process.
    [[noreturn]] void stop(const char* aOperation) const;
    [[noreturn]] void stop(const char* aOperation, float aArgument) const;
    [[noreturn]] void stop(const char* aOperation, bool aArgument) const;
    // The device's float limits, each starting from 0.
    void readLimits(float& aMin, float& aMax);
    void traceLimited(const char* aWhat, float aValue, float aLimit) const;

    const char* myNotAvailableText = "no axis mounted ---> default axis used instead";
    bool myMappingIsActive = false;
    bool myNotifyDifferentMaxTraversingRangeOnly = false;
    float myMaxStroke = 0.0f;
    float myMaxTraversingRangeMmLowerBound = 0.0f;
    bool myMaxTraversingRangeChanged = true;
    float myMaxTraversingRangeMmUpperBound = 0.0f;
    const char* myName;
};

} // namespace SWC

#pragma once
// The stitch-regulator axis: in sewing with the stitch regulator it takes the Y part and sends the
// stitch length in micrometres to the regulator. It asks no availability and ignores the moves
// switch; its limits come from the regulator's last range message.
// Thread: the sewing-controller manager's thread only. Owned by the axis server.
#include "machine/ASLI/CMsgASLSetStitchLength.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"

namespace SWC {

class CSwcAxisZRL : public CSwcLogicalAxis {
public:
    explicit CSwcAxisZRL(const char* name = "CSwcAxisZRL");
    using CSwcLogicalAxis::doMove;
    using CSwcLogicalAxis::getActualValue;

    // aValue in millimetres; a negative length is sent as its magnitude.
    void doMove(float aValue) override;
    void getActualValue(float& aValue) override { aValue = myLastValue; }
    // Millimetres (float) and regulator steps (32-bit) from the last range; defaults without one.
    void getMaxValueLowerBound(std::int32_t& aValue) override;
    void getMaxValueLowerBound(float& aValue) override;
    void getMaxValueUpperBound(std::int32_t& aValue) override;
    void getMaxValueUpperBound(float& aValue) override;
    void getMinValueLowerBound(std::int32_t& aValue) override;
    void getMinValueLowerBound(float& aValue) override;
    void getMinValueUpperBound(std::int32_t& aValue) override;
    void getMinValueUpperBound(float& aValue) override;

private:
    // The float bound in steps of the regulator's resolution; 0 without a range.
    std::int32_t inSteps(void (CSwcAxisZRL::*floatBound)(float&));

    ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthSender mySetPointSender;
    float myLastValue = 0.0f;
};

} // namespace SWC

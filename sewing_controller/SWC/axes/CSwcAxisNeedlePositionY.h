#pragma once
// The logical axis of the needle position Y: a placeholder that is never available, so that every
// move only notes it. Thread: the sewing-controller manager's thread only. Owned by the axis server.
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"

namespace SWC {

class CSwcAxisNeedlePositionY : public CSwcLogicalAxis {
public:
    explicit CSwcAxisNeedlePositionY(const char* name = "CSwcAxisNeedlePositionY");
    using CSwcLogicalAxis::doMove;
    using CSwcLogicalAxis::getActualValue;

    bool isAvailable() override { return false; }
    void doMove(float aValue) override;
    // The last set-point, which stays 0.
    void getActualValue(float& aValue) override { aValue = myLastValue; }

private:
    float myLastValue = 0.0f;
};

} // namespace SWC

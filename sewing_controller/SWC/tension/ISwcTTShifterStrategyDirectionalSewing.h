#pragma once
// A thread-tension strategy that weights the tension by the sewing direction (machines with a
// sideways fabric feed): it loads its tables at each reset of the distribution and hears of the
// pattern's orientation angle. The scale notification of the interface does nothing.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ISwcThreadTensionStrategy.h"

namespace SWC {

class ISwcTTShifterStrategyDirectionalSewing : public ISwcThreadTensionStrategy {
public:
    using ISwcThreadTensionStrategy::ISwcThreadTensionStrategy;

    // Loads the strategy's tables again.
    virtual void initialize() = 0;
    // The single-key lookup.
    using ISwcThreadTensionStrategy::getCorrespondingThreadTensionValue;
    virtual void getCorrespondingThreadTensionValue(const double& aKey, double& aValue) = 0;
    // aParameter: SEW_PATTERN_ORIENTATION_ANGLE.
    virtual void notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter) = 0;

    static void getNeedlePositionXRange(double& aRange);
    static void getFeedYMax(double& aMax);
};

} // namespace SWC

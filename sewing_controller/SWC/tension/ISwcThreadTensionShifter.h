#pragma once
// A thread-tension strategy that shifts the thread-tension axis (or writes the pattern's tension):
// adds the emphasis that some shifters weight their offset with, and the lookup in the configured
// empirical table of offsets by needle-bar stroke. Thread: the sewing-controller manager's thread
// only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ISwcThreadTensionStrategy.h"

namespace SWC {

class ISwcThreadTensionShifter : public ISwcThreadTensionStrategy {
public:
    explicit ISwcThreadTensionShifter(CSwcConfiguration* aConfiguration);

    // aValue := the empirical table's value at the support point (0 to 9 mm) nearest to aKey.
    virtual void getCorrespondigEmpiricalThreadTensionShiftValue(const double& aKey, double& aValue);

    void setEmphasis(float aEmphasis) { myEmphasis = aEmphasis; }
    float getEmphasis() const { return myEmphasis; }

    // The needle's span in millimetres (5.5 without its axis) and the feed's Y maximum (5.0).
    static void getNeedlePositionXRange(double& aRange);
    static void getFeedYMax(double& aMax);
    // aOut := y1 without interpolation, else the line through (x0, y0) and (x1, y1) at aKey.
    static void interpolateOffset(double aX0, double aKey, double aX1, double aY0, double& aOut, double aY1,
                                  bool aInterpolate);

protected:
    float myEmphasis = 0.1f;
};

} // namespace SWC

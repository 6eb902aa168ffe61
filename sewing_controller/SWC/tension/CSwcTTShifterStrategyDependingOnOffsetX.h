#pragma once
// Weights the thread tension by the pattern's sideways offset and the stitch length: the emphasis
// of the thread-tension axis comes from the stored table "SWC_TTAOffsetXFactor" over
// (offset X + 1) × 5 and the stitch length. Thread: the sewing-controller manager's thread only.
// Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ASwcTableDrivenShifter.h"

namespace SWC {

class CSwcTTShifterStrategyDependingOnOffsetX : public ASwcTableDrivenShifter {
public:
    static constexpr const char* kTypeName = "SWC_TTAOffsetXFactor";

    explicit CSwcTTShifterStrategyDependingOnOffsetX(CSwcConfiguration* aConfiguration);

    void recalculate() override;
    // The handed-over parameter is not used.
    bool notifyScaleChanged(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC

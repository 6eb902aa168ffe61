#pragma once
// For regular practical stitches: the pattern's thread tension from the stored table
// "SWC_TTARegPractical" over stitch width and length (ten times the tension). While the strategy is
// shown it writes the table's tension as the pattern's DEFAULT and carries the user's deviation
// over, scaled by the ratio of the new to the old table value; while it is not shown it only shifts
// the thread-tension axis, so the parameter keeps the user's value.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ASwcTableDrivenShifter.h"

#include <cstdint>

namespace SWC {

class CSwcTTShifterStrategyRegularPracticalStitchPattern : public ASwcTableDrivenShifter {
public:
    static constexpr const char* kTypeName = "SWC_TTARegPractical";

    explicit CSwcTTShifterStrategyRegularPracticalStitchPattern(CSwcConfiguration* aConfiguration);

    // Takes the current width and length as the last ones; the next calculation counts as the first.
    void prepareSelection();
    void recalculate() override;
    // The handed-over parameter is not used: the strategy reads the scales itself.
    bool notifyScaleChanged(const PARI::ParameterConstPtr& aParameter) override;

private:
    double mylastScaleX = 0.0;
    double mylastScaleY = 0.0;
    bool myFirstCalculationPending = true;
};

} // namespace SWC

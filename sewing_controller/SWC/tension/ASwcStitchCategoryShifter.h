#pragma once
// What the three stitch-category shifters share: on a change of their scale they write the
// pattern's tension (its DEFAULT) from their configured point table, unless the pattern's tension
// holds a TEMP value. Each category names its scale, the key's factor, its table and its trace.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ISwcThreadTensionShifter.h"

#include <cstdint>

namespace SWC {

class ASwcStitchCategoryShifter : public ISwcThreadTensionShifter {
public:
    using Lookup = double (*)(const CSwcConfiguration&, double);

    // True when the pattern's tension was written; only a change of the category's scale with a
    // TEMP value counts.
    bool notifyScaleChanged(const PARI::ParameterConstPtr& aParameter) override;
    // The scale change again with the category's current scale.
    void recalculate() override;
    // aValue := the configured point table's offset at aKey (millimetres).
    using ISwcThreadTensionStrategy::getCorrespondingThreadTensionValue;
    virtual void getCorrespondingThreadTensionValue(const double& aKey, double& aValue);

protected:
    // aScaleId: the scale the category follows; the key is its value × aKeyFactor.
    ASwcStitchCategoryShifter(CSwcConfiguration* aConfiguration, std::uint16_t aScaleId, double aKeyFactor,
                              Lookup aLookup, const char* aTraceHead);

private:
    std::uint16_t myScaleId;
    double myKeyFactor;
    Lookup myLookup;
    const char* myTraceHead;
};

} // namespace SWC

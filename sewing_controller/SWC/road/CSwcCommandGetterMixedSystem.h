#pragma once
// The production command getter: takes one combined command per stitch from the processor, clamps
// its needle position to the needle axis and fits it into the allowed needle-bar ranges, hands the
// processor the stitch's Y length and the thread-tension axis the stitch's tension, and, per shaft
// region, merges the processor's pair of layer commands into the scenario the distributor sets.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/road/ISwcCommandGetter.h"

namespace SWC {

class CSwcCommandGetterMixedSystem : public ISwcCommandGetter {
public:
    using ISwcCommandGetter::ISwcCommandGetter;

    void getNextStitch(USPI::DualLayeredCommandPtr& aCommand) override;
    void updateScenario(USPI::DualLayeredCommandPtr& aCommand, std::int32_t aPositionHint) override;
    void getNextCommand(USPI::DualLayeredCommandPtr& aCommand) override;
    // The processor keeps the mixed system's commands as they are: nothing.
    void refreshCommand(USPI::DualLayeredCommandPtr&) override {}

private:
    USPI::DualLayeredCommandPtr fetchNextCommand();
    void clampAndFitNeedlePosition();
    void handStitchLengthToProcessor();
    void handTensionToAxis();
    void passOnByKind();
    bool fetchCommandPair(USPI::DualLayeredCommandPtr& aAbsolute, USPI::DualLayeredCommandPtr& aRelative,
                          const USPI::DualLayeredCommandPtr& aCurrent, std::int32_t aPositionHint);
    void updateScenarioForAbsCoordRegion(std::int32_t aPositionHint);
    void updateScenarioForRelCoordRegion(USPI::DualLayeredCommandPtr& aCommand, std::int32_t aPositionHint);
    // The relative region hands its relative command out; the absolute one has none (null).
    void updateScenarioForRegion(USPI::DualLayeredCommandPtr* aRelativeOut, std::int32_t aPositionHint);
};

} // namespace SWC

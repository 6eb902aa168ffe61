#pragma once
// The coordinate distributor's source of stitch commands: fetches the next dual-layered command
// from the stitch-pattern processor, corrects it and hands it to the distributor, delivering the
// layer that the current shaft region needs (0 absolute, where the needle moves; 1 relative, where
// the fabric is fed). Thread: the sewing-controller manager's thread only; no locks. Created and
// owned by the coordinate distributor.
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <cstdint>

namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC {

class ISewingController;
class ISwcCoordDistributor;

class ISwcCommandGetter {
public:
    // The command kinds a getter tells apart (the processor's kinds 10 to 30 and the relative move).
    static constexpr std::int32_t kSew = 10;
    static constexpr std::int32_t kMove = 11;
    static constexpr std::int32_t kSewAbsolute = 20;
    static constexpr std::int32_t kSewRelative = 21;
    static constexpr std::int32_t kMoveAbsolute = 30;
    static constexpr std::int32_t kMoveRelative = 31;

    // Neither pointer may be null (assertion); neither is owned.
    ISwcCommandGetter(ISewingController* aController, ISwcCoordDistributor* aDistributor);
    virtual ~ISwcCommandGetter() = default;
    ISwcCommandGetter(const ISwcCommandGetter&) = delete;
    ISwcCommandGetter& operator=(const ISwcCommandGetter&) = delete;

    // Advances to the next stitch and updates the current region's scenario.
    virtual void getNextStitch(USPI::DualLayeredCommandPtr& aCommand) = 0;
    // Updates the current region's scenario without advancing; -1: no position hint.
    virtual void updateScenario(USPI::DualLayeredCommandPtr& aCommand, std::int32_t aPositionHint) = 0;
    virtual void getNextCommand(USPI::DualLayeredCommandPtr& aCommand) = 0;
    // Lets the processor update the command in place.
    virtual void refreshCommand(USPI::DualLayeredCommandPtr& aCommand) = 0;

    void setRelativeCoordRegion(bool aRelative) { myRegion = aRelative ? 1 : 0; }
    void setZRLInsertSecuringStitchesIsActive(bool aActive) { myInsertSecuringStitchesIsActive = aActive; }
    std::int32_t getRegion() const { return myRegion; }

protected:
    USPI::IUniversalSewingProcessor* processor() const;
    static bool isOfKind(const USPI::DualLayeredCommandPtr& aCommand, std::int32_t aFirst, std::int32_t aSecond);

    std::int32_t myRegion = 0;
    bool myInsertSecuringStitchesIsActive = false;
    USPI::DualLayeredCommandPtr myLastCommand;
    // Nothing sets it; kept for the end of a fetch, which would release dedicated tie-up stitches.
    bool myReleaseTieUpStitches = false;
    ISewingController* myController;
    ISwcCoordDistributor* myDistributor;
};

} // namespace SWC

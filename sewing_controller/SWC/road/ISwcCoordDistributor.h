#pragma once
// The coordinate distributor as its command getters see it: the getters hand each fetched command
// to it, let it fit needle positions into the allowed needle-bar ranges and set axes for a command.
// Thread: the sewing-controller manager's thread only. Implemented by CSwcCoordDistributor.
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

namespace SWC {

class ISwcCoordDistributor {
public:
    virtual ~ISwcCoordDistributor() = default;

    // Marks the stitch as a move, then balances the command's feed in place.
    virtual void takeMoveCommand(USPI::DualLayeredCommandPtr& aCommand) = 0;
    // Marks the stitch as a stitch, then balances the command's feed in place.
    virtual void takeSewCommand(USPI::DualLayeredCommandPtr& aCommand) = 0;
    // Balances the command and sets the needle and feed axes for it, while the processor has a
    // current pattern.
    virtual void distributeCommand(USPI::DualLayeredCommandPtr& aCommand) = 0;
    // Fits the command's needle position into the allowed ranges; false for a null command.
    virtual bool fitCommandToNeedleBarRanges(USPI::DualLayeredCommandPtr& aCommand, bool aAdjust) = 0;
    // aValue in millimetres, moved in place when aAdjust; aAdjusted tells whether it moved. True
    // when the value lies in an allowed range afterwards.
    virtual bool fitToNeedleBarRanges(double& aValue, bool aAdjust, bool& aAdjusted) = 0;
    virtual USPI::DualLayeredCommandPtr getCurrentCommand() = 0;
    virtual void processAbsoluteCommand(USPI::DualLayeredCommandPtr& aCommand) = 0;
    virtual void processRelativeCommand(USPI::DualLayeredCommandPtr& aCommand) = 0;
    virtual void releaseDedicatedTieUpStitches(bool aRelease) = 0;
    virtual void setCurrentCommand(const USPI::DualLayeredCommandPtr& aCommand) = 0;
};

} // namespace SWC

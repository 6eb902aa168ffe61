#pragma once
// The command getter for separately delivered coordinates: has the processor step the current
// command in place between its absolute and its relative layer and passes on only the four
// one-layer kinds (20, 21, 30, 31). Thread: the sewing-controller manager's thread only. Owned
// by the coordinate distributor.
#include "sewing_controller/SWC/road/ISwcCommandGetter.h"

namespace SWC {

class CSwcCommandGetter : public ISwcCommandGetter {
public:
    using ISwcCommandGetter::ISwcCommandGetter;

    void getNextStitch(USPI::DualLayeredCommandPtr& aCommand) override;
    void updateScenario(USPI::DualLayeredCommandPtr& aCommand, std::int32_t aPositionHint) override;
    void getNextCommand(USPI::DualLayeredCommandPtr& aCommand) override;
    void refreshCommand(USPI::DualLayeredCommandPtr& aCommand) override;
};

} // namespace SWC

#pragma once
// Sewing backwards: walks the history from the newest stitch towards older ones and supplies each
// remembered stitch again with the fabric feed of the next older one negated, so that the machine
// retraces the seam. A step past the oldest stitch reaches the end of the history: the step fails,
// the current command comes back unchanged and the generator goes over to restoring.
// Thread: the sewing controller's. Owned by the regular command generator.
#include "sewing_controller/SWC/road/ISwcCmdSupplierStrategy.h"

namespace SWC {

class CSwcCmdSupplierBackSteppingActive : public ISwcCmdSupplierStrategy {
public:
    CSwcCmdSupplierBackSteppingActive(CSwcCommandSupplierCB* aSupplier, USP::CCommandList* aHistory);

    using ISwcCmdSupplierStrategy::getNextCommand;
    USP::RcCommandPtr getNextCommand(USP::RcCommandPtr aCurrent) override;
    // Only for SEW_BACK_STEPPING and with four commands from the position towards the oldest.
    void getUpdatedCommands(USP::CCommandList& out, bool skipTwo, USP::RcCommandPtr aCommand,
                            std::int32_t parameterId) override;
    std::int32_t getNumberOfMoves() override { return myNumberOfMoves; }

private:
    // One step back; aResult starts as the current command. False at the end of the history.
    bool stepBack(USP::RcCommandPtr& aResult);
    bool firstStepBack(USP::RcCommandPtr& aResult);
};

} // namespace SWC

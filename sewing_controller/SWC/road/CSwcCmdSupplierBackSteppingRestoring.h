#pragma once
// Sewing forward again over the stitches that back-stepping retraced: walks the history back
// towards the newest stitch and supplies the remembered stitches again; at the newest one it hands
// back to regular sewing, supplying the newest stitch once more.
// Thread: the sewing controller's. Owned by the regular command generator.
#include "sewing_controller/SWC/road/ISwcCmdSupplierStrategy.h"

namespace SWC {

class CSwcCmdSupplierBackSteppingRestoring : public ISwcCmdSupplierStrategy {
public:
    CSwcCmdSupplierBackSteppingRestoring(CSwcCommandSupplierCB* aSupplier, USP::CCommandList* aHistory);

    using ISwcCmdSupplierStrategy::getNextCommand;
    USP::RcCommandPtr getNextCommand() override;
    // Only for SEW_BACK_STEPPING and with four commands from the position towards the newest.
    void getUpdatedCommands(USP::CCommandList& out, bool skipTwo, USP::RcCommandPtr aCommand,
                            std::int32_t parameterId) override;
    std::int32_t getNumberOfMoves() override { return myNumberOfMoves; }

private:
    // The stitch at the position into aResult, then one newer; false on the newest stitch.
    bool restoreStep(USP::RcCommandPtr& aResult);
};

} // namespace SWC

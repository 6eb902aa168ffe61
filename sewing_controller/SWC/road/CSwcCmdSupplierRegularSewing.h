#pragma once
// Sewing forward: takes the processor's next command, fitted into the machine's ranges, and
// remembers it in the history; after a parameter change the newest entry becomes the processor's
// recomputed current command. Also adds the sewn length to the segment's accumulated length.
// Thread: the sewing controller's. Owned by the regular command generator.
#include "sewing_controller/SWC/road/ISwcCmdSupplierStrategy.h"

namespace SWC {

class CSwcCmdSupplierRegularSewing : public ISwcCmdSupplierStrategy {
public:
    CSwcCmdSupplierRegularSewing(CSwcCommandSupplierCB* aSupplier, USP::CCommandList* aHistory);

    using ISwcCmdSupplierStrategy::getNextCommand;
    // Null while the history is empty (it must be prepared first) or nothing is processed; the
    // processor is then not asked.
    USP::RcCommandPtr getNextCommand() override;
    // A null first updated command is a programming error (Warning, then assertion).
    void getUpdatedCommands(USP::CCommandList& out, bool skipTwo, USP::RcCommandPtr aCommand,
                            std::int32_t parameterId) override;
    void addToHistory(const USP::RcCommandPtr& aCommand) override;
    // SEW_SEGMENT_ACCUMULATED_LENGTH + the length, when the link has a value.
    void addAccumulatedLength(float aLength) override;
};

} // namespace SWC

#pragma once
// Publishes SEW_OFFSET_X after handing the control link to the sewing worker (the needle's X
// offset) and updating the current stitch.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpOffsetX : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

private:
    void handOver(std::int32_t aId);
};

} // namespace SWC

#pragma once
// Publishes SEW_BALANCE_X. The balance moves the fabric feed X, so with one the X range is
// recentred and the current stitch updated first; without one the reports are ignored.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpBalanceX : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

private:
    // False when the machine has no fabric feed X; else the range and the stitch are updated.
    bool prepare(std::int32_t aId);
};

} // namespace SWC

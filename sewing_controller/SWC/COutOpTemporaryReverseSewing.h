#pragma once
// Publishes SEW_TEMPORARY_REVERSE_Y after updating the current stitch, at once when the
// configuration's HandleReverseSewingImmediately asks for it.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpTemporaryReverseSewing : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

private:
    void updateForReverseSewing(std::int32_t aId);
};

} // namespace SWC

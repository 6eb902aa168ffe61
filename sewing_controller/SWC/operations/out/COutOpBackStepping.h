#pragma once
// Publishes SEW_BACK_STEPPING after telling the processor about it and updating the current
// stitch (at once when the configuration's HandleBacksteppingImmediately asks for it).
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpBackStepping : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

private:
    void notifyAndUpdate(std::int32_t aId);
};

} // namespace SWC

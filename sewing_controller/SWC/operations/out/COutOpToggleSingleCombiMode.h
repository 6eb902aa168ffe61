#pragma once
// Publishes SEW_MODE_IS_COMBINATION and switches the controller between single-pattern and
// combination mode when its value changes.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpToggleSingleCombiMode : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

private:
    void traceReport(std::int32_t aId, const char* aHandler);
};

} // namespace SWC

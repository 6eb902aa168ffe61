#pragma once
// Publishes SEW_PATTERN_TIE_UP_STRATEGY after handing the pattern's tie-up strategy to the
// processor through the controller; leaving the scope hands none (the regular tie-up).
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpTieUpStrategy : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onSOChangeValue(std::int32_t aId) override;
    void onSOEnterScope(std::int32_t aId) override;
    void onSOExitScope(std::int32_t aId) override;

private:
    void handOver(std::int32_t aId);
};

} // namespace SWC

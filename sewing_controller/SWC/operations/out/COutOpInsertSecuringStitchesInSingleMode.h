#pragma once
// Publishes SEW_INSERT_SECURING_STITCHES: while the pattern inserts securing stitches itself, the
// function-chain securing is disabled; it is enabled again when the value is false or the pattern
// leaves the scope.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpInsertSecuringStitchesInSingleMode : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeValue(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;
};

} // namespace SWC

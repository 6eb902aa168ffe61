#pragma once
// Publishes the pattern-offset changes X and Y and their balances. The balances count only while
// one of the offsets is not 0; otherwise both balance links are set back to 0 and published
// without a value. Every change refreshes the snapshot from the current pattern.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpChangePatternOffset : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

private:
    // True while an offset is not 0; otherwise the balances are reset.
    bool checkOffsets();
    // A change of scope or value: false for an id this operation does not serve.
    bool shouldFollowChange(std::int32_t aId);
};

} // namespace SWC

#pragma once
// Publishes the repeat counts of combination, pattern and segment; a count that cannot change
// (its minimum equals its maximum) is hidden when it enters the scope. Every other report
// refreshes the whole snapshot after the publication.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpRepeatCount : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    // A count the processor does not report, or reports under another id, comes from stitch data:
    // an Error trace, and nothing else happens.
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;
};

} // namespace SWC

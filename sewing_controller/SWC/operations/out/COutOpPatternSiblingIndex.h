#pragma once
// Publishes SEW_PATTERN_SIBLING_INDEX. A pattern whose segments are siblings jumps to the chosen
// one; a zoomed pattern takes the sibling's zoom instead (0.67 for sibling 1, else 1.0).
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpPatternSiblingIndex : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;

private:
    void followSibling(std::int32_t aId);
};

} // namespace SWC

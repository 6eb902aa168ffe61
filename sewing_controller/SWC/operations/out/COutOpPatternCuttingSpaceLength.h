#pragma once
// Publishes SEW_PATTERN_CUTTING_SPACE_LENGTH. A pattern that has a darning length takes the
// cutting-space length's values into it (each layer the darning link holds) and is published
// under the darning length instead.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpPatternCuttingSpaceLength : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;

private:
    // The id the handler goes on with: the darning length's once the values were transferred.
    std::int32_t transferToDarningLength(std::int32_t aId);
};

} // namespace SWC

#pragma once
// Publishes the combination scales SEW_COMBINATION_SCALE_X and _Y, taken over all the
// combination's patterns (their lowest minimum, highest maximum and highest scale), as DEFAULT
// values with that range, then updates the current stitch. Entering the scope resets the
// same-length and same-width switches; leaving it hides them.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpCombinationScaleXY : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

    // Publishes the combination scale of the id as taken over all patterns; nothing when its link
    // has no value.
    static void publishCombinationScale(ISewingController& aController, std::int32_t aId);

private:
    void updateCombinationScale(std::int32_t aId);
};

} // namespace SWC

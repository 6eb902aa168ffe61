#pragma once
// Publishes SEW_PERMANENT_REVERSE_Y (control link) and SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED (state
// output) with the iteration flag SEW_PERMANENT_REVERSE_ITERATION. While the pattern forbids
// permanent reverse sewing, both the link and the iteration are published without a value.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpPermanentReverseY : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;
    void onSOChangeValue(std::int32_t aId) override;
    void onSOEnterScope(std::int32_t aId) override;
    void onSOExitScope(std::int32_t aId) override;

private:
    static bool isAllowed();
    void hideReverse();
    // SEW_PERMANENT_REVERSE_ITERATION with the reverse's value as DEFAULT, 0 to 1.
    void publishIteration(const PARI::ParameterConstPtr& aReverse);
    // The state output's step before its base handling: the link and the iteration shown or hidden,
    // then the current stitch updated.
    void followStateOutput(std::int32_t aId);
};

} // namespace SWC

#pragma once
// Publishes parameters that change the stitches' shape (Y balances, tapering angle and centre
// line) after updating the current stitch and refreshing the snapshot: wholly, or from the current
// pattern on.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpUpdateSnapShot : public COutOperation {
public:
    // aWhole: refresh the whole snapshot rather than from the current pattern on.
    COutOpUpdateSnapShot(ISewingController* aController, bool aWhole);
    ~COutOpUpdateSnapShot() override;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;
    void onSOChangeRange(std::int32_t aId) override;
    void onSOChangeValue(std::int32_t aId) override;

private:
    void updateShape(std::int32_t aId);

    bool myWhole;
};

} // namespace SWC

#pragma once
// Publishes SEW_STITCH_DENSITY scaled with the pattern's Y scale (in steps of 0.05), after asking
// the stitch manager to work out elongation and density again. The stitch manager is borrowed from
// the controller.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class CStitchManager;

class COutOpStitchDensity : public COutOperation {
public:
    explicit COutOpStitchDensity(ISewingController* aController);
    ~COutOpStitchDensity() override;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;

private:
    void requestPostProcessing();
    void publishScaled(std::int32_t aId);

    CStitchManager* myStitchManager;
};

} // namespace SWC

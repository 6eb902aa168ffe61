#pragma once
// Publishes SEW_ELONGATION_FACTOR and SEW_ELONGATION_SIZE_FACTOR; a changed value first asks the
// stitch manager for post-processing. The stitch manager is borrowed from the controller.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class CStitchManager;

class COutOpElongation : public COutOperation {
public:
    explicit COutOpElongation(ISewingController* aController);
    ~COutOpElongation() override;

    void onCLChangeValue(std::int32_t aId) override;

private:
    CStitchManager* myStitchManager;
};

} // namespace SWC

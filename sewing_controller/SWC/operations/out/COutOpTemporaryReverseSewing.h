#pragma once
// Publishes SEW_TEMPORARY_REVERSE_Y after updating the current stitch, at once when the
// configuration's HandleReverseSewingImmediately asks for it.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOpWithStep.h"

namespace SWC {

class COutOpTemporaryReverseSewing : public COutOpWithStep {
public:
    using COutOpWithStep::COutOpWithStep;

private:
    bool beforeControlLinkReport(std::int32_t aId) override;
};

} // namespace SWC

#pragma once
// Follows KVD_ALLOWED_NEEDLE_BAR_RANGE, and the machine's start and stop while scaling restrictions
// are ignored, into the controller's restriction of the needle-bar range.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpAllowedNeedleBarRange : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
    void onMachineStarted() override;
    void onMachineStopped() override;
    // Hands the range to the controller as the allowed needle-bar range; nothing calls it.
    virtual void applyAllowedNeedleBarRange(const PARI::ParameterConstPtr& aParameter);
};

} // namespace SWC

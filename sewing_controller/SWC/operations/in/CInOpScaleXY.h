#pragma once
// Answers the pattern scales SEW_SCALE_X and SEW_SCALE_Y: the request is held to the control link's
// range and forwarded; a Y scale also publishes the stitch density scaled with it. Relative changes
// are not supported (assertion): the registry never sends them for these ids.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpScaleXY : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
    void notifyRelativeChange(const PARI::ParameterConstPtr& aParameter) override;

private:
    // The density link scaled by the Y scale's TEMP over its DEFAULT, to 0.05, as a changed report.
    void publishScaledDensity();
};

} // namespace SWC

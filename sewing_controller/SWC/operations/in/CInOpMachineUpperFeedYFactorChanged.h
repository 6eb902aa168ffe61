#pragma once
// Follows the machine's KVD_UPPER_FEED_Y_FACTOR and KVD_UPPER_FEED_Y_OFFSET: the coordinate
// distributor takes the upper-feed Y factor anew (the parameter itself is not passed on).
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpMachineUpperFeedYFactorChanged : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC

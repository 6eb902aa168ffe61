#pragma once
// Follows KVD_UPPER_FEED_IS_ACTIVATED into the presser-foot recommendation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpUpperFeedIsActivatedObserver : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC

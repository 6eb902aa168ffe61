#pragma once
// Answers SEW_PATTERN_TAPERING_LENGTH: a change smaller than the processor's minimum segment length
// is enlarged to that step in its direction; changes of 0.01 or less pass unchanged.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpPatternTaperingLength : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC

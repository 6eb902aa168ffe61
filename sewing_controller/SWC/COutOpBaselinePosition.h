#pragma once
// Publishes SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE.
// FIXME: the baseline check is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpBaselinePosition : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC

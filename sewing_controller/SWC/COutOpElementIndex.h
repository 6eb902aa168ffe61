#pragma once
// Publishes the element indices of combination, pattern, segment and action.
// FIXME: the titles and the segment repetitions is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpElementIndex : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC

#pragma once
// Publishes SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING.
// FIXME: selecting the strategy is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpThreadTensionStrategyDirectionalSewing : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC

#pragma once
// Publishes SEW_THREAD_TENSION_STRATEGY after handing the pattern's strategy (or none) to the
// controller, which chooses the thread-tension shifter with it.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOpWithStep.h"

namespace SWC {

class COutOpThreadTensionStrategy : public COutOpWithStep {
public:
    using COutOpWithStep::COutOpWithStep;

private:
    bool beforeStateOutputReport(std::int32_t aId) override;
};

} // namespace SWC

#pragma once
// Publishes SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING after handing the pattern's directional
// strategy (or none) to the controller; only a machine with a fabric feed X sews directionally.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOpWithStep.h"

namespace SWC {

class COutOpThreadTensionStrategyDirectionalSewing : public COutOpWithStep {
public:
    using COutOpWithStep::COutOpWithStep;

private:
    bool beforeStateOutputReport(std::int32_t aId) override;
};

} // namespace SWC

#pragma once
// The manager of the thread tension adjustment. It goes through the life cycle and has no work of
// its own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/TTAI/IThreadTensionAdjustmentMGR.h"

namespace TTAKX1 {

class CThreadingRegulationMGR : public SYMI::CBasicSubSystemMGR<TTAI::IThreadTensionAdjustmentMGR> {
public:
    CThreadingRegulationMGR();
};

} // namespace TTAKX1

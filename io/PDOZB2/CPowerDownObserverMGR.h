#pragma once
// The manager of the power-down observer. It goes through the life cycle and has no work of its own
// yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "io/PDOI/IPowerDownObserverMGR.h"

namespace PDOZB2 {

class CPowerDownObserverMGR : public SYMI::CBasicSubSystemMGR<PDOI::IPowerDownObserverMGR> {
public:
    CPowerDownObserverMGR();
};

} // namespace PDOZB2

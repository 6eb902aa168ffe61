#pragma once
// The manager of the upper-thread observer. It goes through the life cycle and has no work of its
// own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/UTOI/IUpperThreadObserverMGR.h"

namespace UTOQel {

class CUpperThreadObserverMGR : public SYMI::CBasicSubSystemMGR<UTOI::IUpperThreadObserverMGR> {
public:
    CUpperThreadObserverMGR();
};

} // namespace UTOQel

#pragma once
// The manager of the fabric feed Y. It goes through the life cycle and has no work of its own yet.
// Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/FFYI/IFabricFeedYMGR.h"

namespace FFYZB2 {

class CFabricFeedYMGR : public SYMI::CBasicSubSystemMGR<FFYI::IFabricFeedYMGR> {
public:
    CFabricFeedYMGR();
};

} // namespace FFYZB2

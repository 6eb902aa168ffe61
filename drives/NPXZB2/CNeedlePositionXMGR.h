#pragma once
// The manager of the needle position X. It goes through the life cycle and has no work of its own
// yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/NPXI/INeedlePositionXMGR.h"

namespace NPXZB2 {

class CNeedlePositionXMGR : public SYMI::CBasicSubSystemMGR<NPXI::INeedlePositionXMGR> {
public:
    CNeedlePositionXMGR();
};

} // namespace NPXZB2

#pragma once
// The manager of the machine controller (run modes and sub-modes, start-up mode, stitch counter).
// It goes through the life cycle and has no work of its own yet. Thread: its own working thread.
// Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "machine/MACI/IMachineControllerMGR.h"

namespace MAC {

class CMachineControllerMGR : public SYMI::CBasicSubSystemMGR<MACI::IMachineControllerMGR> {
public:
    CMachineControllerMGR();
};

} // namespace MAC

#pragma once
// The manager of the sewing controller (combination start, stitch supply to the logical axes). It
// goes through the life cycle and has no work of its own yet. Thread: its own working thread. Owned
// by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "sewing_controller/SWCI/ISewingControllerMGR.h"

namespace SWC {

class CSewingControllerMGR : public SYMI::CBasicSubSystemMGR<SWCI::ISewingControllerMGR> {
public:
    CSewingControllerMGR();
};

} // namespace SWC

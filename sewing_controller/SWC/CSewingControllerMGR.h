#pragma once
// The manager of the sewing controller (combination start, stitch supply to the logical axes). It
// goes through the life cycle; when it terminates it destroys the axis server, whose axes are used
// on its thread. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "sewing_controller/SWCI/ISewingControllerMGR.h"

#include <cstdint>

namespace SWC {

class CSewingControllerMGR : public SYMI::CBasicSubSystemMGR<SWCI::ISewingControllerMGR> {
public:
    CSewingControllerMGR();

    void doTerminate() override;

    // FIXME: the sewing and silent modes come with the controller's mode tables; until then the
    // controller is in neither and takes no machine mode as one of them.
    bool isSewingModeActive() override { return false; }
    bool isSilentModeActive() override { return false; }
    bool isSilentMode(std::int32_t, std::int32_t) override { return false; }
    bool isSewingMode(std::int32_t, std::int32_t) override { return false; }
};

} // namespace SWC

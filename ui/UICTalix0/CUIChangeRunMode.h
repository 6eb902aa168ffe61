#pragma once
// Turns a run-mode number into the bus message that asks the machine controller for that run
// mode, and can ask the system to terminate. A thing of the developer test sub-application.
// Thread: the UI thread. Owned by its parent thing; terminate deletes it.
#include "ui/UICI/IUIThing.h"

#include <cstdint>

namespace UICTalix0 {

class CUIChangeRunMode : public UICI::IUIThing {
public:
    CUIChangeRunMode() = default;

    bool create() override;
    // Needs the system manager (the accessor's fatal check when there is none).
    bool resolveRelations() override;
    // Deletes the object.
    void terminate() override;

    // 0 sewing, 1 embroidery, 2 service (sub-mode 0), 3 setup (sub-mode 1), 4 production test
    // (sub-mode 0), 6 stitch regulator (sub-mode 6); any other run mode (5, calibration, too)
    // sends nothing.
    void changeRunMode(std::int32_t runMode);
    // Sends the system's termination request.
    void terminateSystem();
};

} // namespace UICTalix0

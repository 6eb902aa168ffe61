#pragma once
// The manager of a pointing-device control, subsystem "PDC", as the other components see it. No
// component of this system is one: the singleton SYMI::CManagerSingleton<IPointingDeviceControlMGR>
// stays empty, and the UI's touch calibration does without. A manager that comes is published once
// through that singleton (a null or a second one is a fatal error).
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace PDCI {

class ITouchControl;

class IPointingDeviceControlMGR : public SYMI::ISubSystemMGR {
public:
    // The touch control, or null when there is none.
    virtual ITouchControl* getTouchControl() = 0;
};

} // namespace PDCI

#pragma once
// The manager of the manual speed sensor (foot control, start/stop button, slider). It goes through
// the life cycle and has no work of its own yet. Thread: its own working thread. Owned by its
// subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

namespace MSSZB2 {

class CManualSpeedSensorMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CManualSpeedSensorMGR();

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CManualSpeedSensorMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CManualSpeedSensorMGR* getInstance();
};

} // namespace MSSZB2

#pragma once
// The manager of the parameter controller for the remote text protocol. It goes through the life
// cycle and has no work of its own yet. Thread: its own working thread. Owned by its subsystem
// runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

namespace PAC {

class CParameterControllerMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CParameterControllerMGR();

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CParameterControllerMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CParameterControllerMGR* getInstance();
};

} // namespace PAC

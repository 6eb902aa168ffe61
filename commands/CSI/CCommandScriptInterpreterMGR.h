#pragma once
// The manager of the command-script interpreter on the PC link. It goes through the life cycle and
// has no work of its own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

namespace CSI {

class CCommandScriptInterpreterMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CCommandScriptInterpreterMGR();

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CCommandScriptInterpreterMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CCommandScriptInterpreterMGR* getInstance();
};

} // namespace CSI

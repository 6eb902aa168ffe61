#pragma once
// The manager of the main-shaft drive. It goes through the life cycle and has no work of its own
// yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

namespace UMS {

class CUpperMainShaftMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CUpperMainShaftMGR();

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CUpperMainShaftMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CUpperMainShaftMGR* getInstance();
};

} // namespace UMS

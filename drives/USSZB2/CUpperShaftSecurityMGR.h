#pragma once
// The manager of the upper-shaft safety circuit. It goes through the life cycle and has no work of
// its own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

namespace USSZB2 {

class CUpperShaftSecurityMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CUpperShaftSecurityMGR();

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CUpperShaftSecurityMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CUpperShaftSecurityMGR* getInstance();
};

} // namespace USSZB2

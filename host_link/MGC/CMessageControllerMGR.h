#pragma once
// The manager of the message gateway on the PC link. It goes through the life cycle and has no work
// of its own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

namespace MGC {

class CMessageControllerMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CMessageControllerMGR();

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CMessageControllerMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CMessageControllerMGR* getInstance();
};

} // namespace MGC

#pragma once
// The UI manager (the UI application) as the other components see it.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace UICI {

class IUICMGR : public SYMI::ISubSystemMGR {
public:
    // Publishes the manager and registers it with the system manager; a null or a second
    // one is a fatal error.
    static void registerInstance(IUICMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order;
    // null before it is published.
    static IUICMGR* getInstance();
};

} // namespace UICI

#pragma once
// The automatic update controller (update status, backup and restore of user settings) as the other
// components see it. The start-up publishes the manager once through
// SYMI::CManagerSingleton<IAutomaticUpdateControllerMGR> (a null or a second one is a fatal error);
// the components that need it fetch it with getInstance, which reports the dependency to the
// system manager.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace AUCI {

class IAutomaticUpdateController;

class IAutomaticUpdateControllerMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "AUC"; }

    // The controller, or null while none exists (before the create step, after the terminate step).
    virtual IAutomaticUpdateController* getAutomaticUpdateController() = 0;

    // The manager (null when none is registered), after the system manager resolved the relation.
    static IAutomaticUpdateControllerMGR* getInstance()
    {
        return SYMI::CManagerSingleton<IAutomaticUpdateControllerMGR>::getInstance();
    }
};

} // namespace AUCI

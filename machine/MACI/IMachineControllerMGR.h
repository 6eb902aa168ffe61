#pragma once
// The machine controller (run modes and sub-modes, start-up mode, stitch counter) as the other
// components see it. The start-up publishes the manager once (setInstance, or
// SYMI::CManagerSingleton<IMachineControllerMGR> directly; a null or a second one is a fatal
// error); the components that need it fetch it with getInstance, which reports the dependency to
// the system manager.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace MACI {

class IMachineController;

class IMachineControllerMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "MAC"; }

    // The mode controller, which takes the run-mode requests; owned by the manager.
    virtual IMachineController* getMachineController() = 0;

    // A null manager or a second one is fatal; registers the subsystem with the system manager.
    static void setInstance(IMachineControllerMGR* manager)
    {
        SYMI::CManagerSingleton<IMachineControllerMGR>::setInstance(manager);
    }
    // The manager (null before setInstance), after the system manager resolved the relation to it.
    static IMachineControllerMGR* getInstance()
    {
        return SYMI::CManagerSingleton<IMachineControllerMGR>::getInstance();
    }
};

} // namespace MACI

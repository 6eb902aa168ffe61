#pragma once
// The sewing controller (combination start, stitch supply to the logical axes) as the other
// components see it. The start-up publishes the manager once (setInstance, or
// SYMI::CManagerSingleton<ISewingControllerMGR> directly; a null or a second one is a fatal
// error); the components that need it fetch it with getInstance, which reports the dependency to
// the system manager.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

#include <cstdint>

namespace SWCI {

class ISewingControllerMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "SWC"; }

    // The sewing controller is in its sewing mode.
    virtual bool isSewingModeActive() = 0;
    // The sewing controller is in its silent mode.
    virtual bool isSilentModeActive() = 0;
    // The sewing controller is to be silent in that machine mode.
    virtual bool isSilentMode(std::int32_t runMode, std::int32_t subMode) = 0;
    // The sewing controller is to sew in that machine mode.
    virtual bool isSewingMode(std::int32_t runMode, std::int32_t subMode) = 0;

    // A null manager or a second one is fatal; registers the subsystem with the system manager.
    static void setInstance(ISewingControllerMGR* manager)
    {
        SYMI::CManagerSingleton<ISewingControllerMGR>::setInstance(manager);
    }
    // The manager (null before setInstance), after the system manager resolved the relation to it.
    static ISewingControllerMGR* getInstance() { return SYMI::CManagerSingleton<ISewingControllerMGR>::getInstance(); }
};

} // namespace SWCI

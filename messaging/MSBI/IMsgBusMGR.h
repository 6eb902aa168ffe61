#pragma once
// The manager of the numeric message bus as the other components see it. The start-up publishes
// the manager once through SYMI::CManagerSingleton<IMsgBusMGR> (a null or a second one is a
// fatal error); the components that need the bus fetch the manager the same way and ask it for
// the bus each time (the bus is gone after the manager's termination).
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace MSBI {

class IMsgBus;

class IMsgBusMGR : public SYMI::ISubSystemMGR {
public:
    // The bus, or null before it is created and after the termination. Any thread.
    virtual IMsgBus* getMsgBus() const = 0;
};

} // namespace MSBI

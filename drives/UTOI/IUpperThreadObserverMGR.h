#pragma once
// The upper-thread observer as the other components see it. The start-up publishes the manager once
// through SYMI::CManagerSingleton<IUpperThreadObserverMGR> (a null or a second one is a fatal
// error); the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace UTOI {

class IUpperThreadObserver;

class IUpperThreadObserverMGR : public SYMI::ISubSystemMGR {
public:
    // The observer, or null before the subsystem is created and after it terminated. The
    // manager's thread.
    virtual IUpperThreadObserver* getUpperThreadObserver() = 0;
};

} // namespace UTOI

#pragma once
// The power-down observer as the other components see it. The start-up publishes the manager once
// through SYMI::CManagerSingleton<IPowerDownObserverMGR> (a null or a second one is a fatal error);
// the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace PDOI {

class IPowerDownObserver;

class IPowerDownObserverMGR : public SYMI::ISubSystemMGR {
public:
    // The observer; null before the create step and after the terminate step.
    virtual IPowerDownObserver* getPowerDownObserver() = 0;
};

} // namespace PDOI

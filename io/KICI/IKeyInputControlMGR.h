#pragma once
// The key input control (keys and LEDs) as the other components see it. The start-up publishes the
// manager once through SYMI::CManagerSingleton<IKeyInputControlMGR> (a null or a second one is a
// fatal error); the components that need it fetch it the same way.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

namespace KICI {

class IKeyInputControl;

class IKeyInputControlMGR : public SYMI::ISubSystemMGR {
public:
    // The control, or null before the create step.
    virtual IKeyInputControl* getKeyInputControl() = 0;
};

} // namespace KICI

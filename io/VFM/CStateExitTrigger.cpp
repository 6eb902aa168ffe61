#include "io/VFM/CStateExitTrigger.h"

#include "io/VFM/CStateObserverEntry.h"

namespace VFM {

void CStateExitTrigger::onVirtualFunction()
{
    getEntry()->onStateExited(getFunctionCode());
}

} // namespace VFM

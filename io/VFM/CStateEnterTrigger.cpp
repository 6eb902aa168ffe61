#include "io/VFM/CStateEnterTrigger.h"

#include "io/VFM/CStateObserverEntry.h"

namespace VFM {

void CStateEnterTrigger::onVirtualFunction()
{
    getEntry()->onStateEntered(getFunctionCode());
}

} // namespace VFM

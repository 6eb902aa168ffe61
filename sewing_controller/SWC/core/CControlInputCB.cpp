/*
 * Binds the inherited reports to the CL handlers. The initialiser must follow the member order of
 * SRoutes: all its pointers share one type, so swapped entries would still compile.
 */
#include "sewing_controller/SWC/core/CControlInputCB.h"

#include "sewing_controller/SWC/operations/CSwcOperations.h"

namespace SWC {

CControlInputCB::CControlInputCB()
    : ASwcProcessorObserverCB({&CSwcOperations::onCLChangeRange, &CSwcOperations::onCLChangeScope,
                               &CSwcOperations::onCLChangeValue, &CSwcOperations::onCLEnterScope,
                               &CSwcOperations::onCLExitScope})
{
}

CControlInputCB::~CControlInputCB() = default;

} // namespace SWC

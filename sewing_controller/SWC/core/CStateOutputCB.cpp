#include "sewing_controller/SWC/CStateOutputCB.h"

#include "sewing_controller/SWC/CSwcOperations.h"

namespace SWC {

CStateOutputCB::CStateOutputCB()
    : ASwcProcessorObserverCB({&CSwcOperations::onSOChangeRange, &CSwcOperations::onSOChangeScope,
                               &CSwcOperations::onSOChangeValue, &CSwcOperations::onSOEnterScope,
                               &CSwcOperations::onSOExitScope})
{
}

CStateOutputCB::~CStateOutputCB() = default;

} // namespace SWC

/*
 * Supplies the observer base with five CSwcOperations handlers, for range, scope and value changes
 * and for entering and leaving a scope.
 */
#include "sewing_controller/SWC/core/CStateOutputCB.h"

#include "sewing_controller/SWC/operations/CSwcOperations.h"

namespace SWC {

CStateOutputCB::CStateOutputCB()
    : ASwcProcessorObserverCB({&CSwcOperations::onSOChangeRange, &CSwcOperations::onSOChangeScope,
                               &CSwcOperations::onSOChangeValue, &CSwcOperations::onSOEnterScope,
                               &CSwcOperations::onSOExitScope})
{
}

CStateOutputCB::~CStateOutputCB() = default;

} // namespace SWC

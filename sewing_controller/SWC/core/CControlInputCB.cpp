#include "sewing_controller/SWC/CControlInputCB.h"

#include "sewing_controller/SWC/CSwcOperations.h"

namespace SWC {

CControlInputCB::CControlInputCB()
    : ASwcProcessorObserverCB({&CSwcOperations::onCLChangeRange, &CSwcOperations::onCLChangeScope,
                               &CSwcOperations::onCLChangeValue, &CSwcOperations::onCLEnterScope,
                               &CSwcOperations::onCLExitScope})
{
}

CControlInputCB::~CControlInputCB() = default;

} // namespace SWC

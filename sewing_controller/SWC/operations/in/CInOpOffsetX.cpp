/*
 * Both paths ask isChangeAllowed() first and drop a refused change; the barrier is cleared before
 * the absolute offset is forwarded.
 */
#include "sewing_controller/SWC/operations/in/CInOpOffsetX.h"

namespace SWC {

void CInOpOffsetX::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!isChangeAllowed()) {
        return;
    }
    clearNeedleBarBarrierWhenStopped();
    CInOperation::notifyChange(aParameter);
}

void CInOpOffsetX::notifyRelativeChange(const PARI::ParameterConstPtr& aParameter)
{
    if (isChangeAllowed()) {
        CInOperation::notifyRelativeChange(aParameter);
    }
}

} // namespace SWC

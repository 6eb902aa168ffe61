/*
 * Forwards a clone, so the caller's parameter object is not the one passed on.
 */
#include "sewing_controller/SWC/operations/in/CInOpThreadTension.h"

namespace SWC {

void CInOpThreadTension::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    CInOperation::notifyChange(aParameter->clone());
}

} // namespace SWC

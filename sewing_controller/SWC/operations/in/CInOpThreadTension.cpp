#include "sewing_controller/SWC/CInOpThreadTension.h"

namespace SWC {

void CInOpThreadTension::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    CInOperation::notifyChange(aParameter->clone());
}

} // namespace SWC

#include "sewing_controller/SWC/CInOpOrientationAngle.h"

#include "sewing_controller/SWC/SwcInOpInternals.h"

namespace SWC {

void CInOpOrientationAngle::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    inop::writeLinkTraced(aParameter);
}

} // namespace SWC

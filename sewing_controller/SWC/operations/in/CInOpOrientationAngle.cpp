/*
 * Writes the link directly through the tracing helper instead of calling the base notifyChange().
 */
#include "sewing_controller/SWC/operations/in/CInOpOrientationAngle.h"

#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

void CInOpOrientationAngle::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    inop::writeLinkTraced(aParameter);
}

} // namespace SWC

#include "sewing_controller/SWC/CInOpTemporaryReverseSewingStop.h"

#include "sewing_controller/SWC/SwcInOpInternals.h"

namespace SWC {

void CInOpTemporaryReverseSewingStop::execute()
{
    CInOperation::notifyChange(inop::newParameter(inop::kSewTemporaryReverseY, false));
}

} // namespace SWC

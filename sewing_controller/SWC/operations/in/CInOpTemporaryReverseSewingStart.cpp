#include "sewing_controller/SWC/CInOpTemporaryReverseSewingStart.h"

#include "sewing_controller/SWC/SwcInOpInternals.h"

namespace SWC {

void CInOpTemporaryReverseSewingStart::execute()
{
    CInOperation::notifyChange(inop::newParameter(inop::kSewTemporaryReverseY, true));
}

} // namespace SWC

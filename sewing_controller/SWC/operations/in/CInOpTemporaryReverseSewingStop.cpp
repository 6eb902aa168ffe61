/*
 * Forwards false under the same id that the start operation sets to true.
 */
#include "sewing_controller/SWC/operations/in/CInOpTemporaryReverseSewingStop.h"

#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

void CInOpTemporaryReverseSewingStop::execute()
{
    CInOperation::notifyChange(inop::newParameter(inop::kSewTemporaryReverseY, false));
}

} // namespace SWC

/*
 * Forwards true for the temporary reverse parameter; it stays so until the stop operation sends
 * false.
 */
#include "sewing_controller/SWC/operations/in/CInOpTemporaryReverseSewingStart.h"

#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

void CInOpTemporaryReverseSewingStart::execute()
{
    CInOperation::notifyChange(inop::newParameter(inop::kSewTemporaryReverseY, true));
}

} // namespace SWC

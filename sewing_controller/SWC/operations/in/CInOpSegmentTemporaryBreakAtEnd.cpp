/*
 * Key and parameter request share execute(), which forwards 1 whatever the request holds; no
 * permission is checked here.
 */
#include "sewing_controller/SWC/operations/in/CInOpSegmentTemporaryBreakAtEnd.h"

#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

void CInOpSegmentTemporaryBreakAtEnd::notifyChange(const PARI::ParameterConstPtr&)
{
    execute();
}

void CInOpSegmentTemporaryBreakAtEnd::execute()
{
    CInOperation::notifyChange(inop::newParameter(inop::kSewSegmentTemporaryBreakAtEnd, std::int32_t(1)));
}

} // namespace SWC

/*
 * Reports and key presses end in the same request, as the incoming value is dropped and a 1 is
 * sent; even a report of 0 asks for the break.
 */
#include "sewing_controller/SWC/operations/in/CInOpCombinationTemporaryBreakAtEnd.h"

#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

void CInOpCombinationTemporaryBreakAtEnd::notifyChange(const PARI::ParameterConstPtr&)
{
    execute();
}

void CInOpCombinationTemporaryBreakAtEnd::execute()
{
    // The call must name the base class: this class's own notifyChange() calls execute(), so the
    // two would recurse without end.
    CInOperation::notifyChange(inop::newParameter(inop::kSewCombinationTemporaryBreakAtEnd, std::int32_t(1)));
}

} // namespace SWC

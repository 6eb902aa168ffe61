/*
 * Key and parameter request both end in execute(), which forwards 1 or, where the pattern's
 * not-allowed parameter is true, 0.
 */
#include "sewing_controller/SWC/operations/in/CInOpPatternTemporaryBreakAtEnd.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

void CInOpPatternTemporaryBreakAtEnd::notifyChange(const PARI::ParameterConstPtr&)
{
    execute();
}

void CInOpPatternTemporaryBreakAtEnd::execute()
{
    // Without a processor the restriction cannot be looked up, and 1 is forwarded.
    std::int32_t breakAtEnd = 1;
    if (CSWCHelper::getUniversalSewingProcessor() != nullptr) {
        PARI::ParameterConstPtr notAllowed;
        CSWCHelper::getElementParameter(notAllowed, CSWCHelper::getPatternIndex(), -1, -1,
                                        inop::kSewPatternTemporaryBreakAtEndNotAllowed);
        if (inop::boolOf(notAllowed, false)) {
            // The request is still sent, with 0, rather than dropped.
            breakAtEnd = 0;
        }
    }
    CInOperation::notifyChange(inop::newParameter(inop::kSewPatternTemporaryBreakAtEnd, breakAtEnd));
}

} // namespace SWC

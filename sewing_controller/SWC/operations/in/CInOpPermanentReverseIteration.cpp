/*
 * Re-issues the request's boolean under the permanent reverse id through the generic forwarding.
 */
#include "sewing_controller/SWC/operations/in/CInOpPermanentReverseIteration.h"

#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void CInOpPermanentReverseIteration::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    // False is forwarded too and ends reverse sewing; only a request without a value is dropped.
    if (swcparam::hasValue(aParameter)) {
        CInOperation::notifyChange(inop::newParameter(inop::kSewPermanentReverseY, inop::boolOf(aParameter, false)));
    }
}

} // namespace SWC

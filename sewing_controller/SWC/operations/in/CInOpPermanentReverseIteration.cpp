#include "sewing_controller/SWC/CInOpPermanentReverseIteration.h"

#include "sewing_controller/SWC/SwcInOpInternals.h"
#include "sewing_controller/SWC/SwcParameters.h"

namespace SWC {

void CInOpPermanentReverseIteration::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (swcparam::hasValue(aParameter)) {
        CInOperation::notifyChange(inop::newParameter(inop::kSewPermanentReverseY, inop::boolOf(aParameter, false)));
    }
}

} // namespace SWC

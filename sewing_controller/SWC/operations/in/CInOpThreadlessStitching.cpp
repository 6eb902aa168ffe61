#include "sewing_controller/SWC/CInOpThreadlessStitching.h"

#include "sewing_controller/SWC/ISewingController.h"
#include "sewing_controller/SWC/SwcInOpInternals.h"
#include "sewing_controller/SWC/SwcParameters.h"

namespace SWC {

void CInOpThreadlessStitching::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter)) {
        return;
    }
    if (inop::boolOf(aParameter, false)) {
        controller().setConditionsForThreadlessStitchingMode();
    } else {
        controller().revokeConditionsForThreadlessStitchingMode();
    }
}

} // namespace SWC

/*
 * Distributes one requested pressure over the general and the dedicated link, depending on which
 * exist and on who set the dedicated one.
 */
#include "sewing_controller/SWC/operations/in/CInOpPresserFootPressure.h"

#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void CInOpPresserFootPressure::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter) || !swcparam::valueOf(aParameter)->isScalar()) {
        return;
    }
    // No dedicated link: general only. Dedicated without a user value: both are written. Dedicated
    // with a user value: only the dedicated one changes.
    const PARI::ParameterConstPtr dedicated = inop::link(inop::kSewDedicatedPresserFootPressure);
    if (dedicated.isNull()) {
        inop::writeLink(aParameter);
        return;
    }
    // A dedicated pressure the user set keeps the general pressure as it is.
    if (!dedicated->hasLayerValue(PARI::CParameter::eUserLayer)) {
        inop::writeLink(aParameter);
    }
    inop::writeLink(
        inop::newParameter(inop::kSewDedicatedPresserFootPressure, swcparam::valueOf(aParameter)->getFloat()));
}

} // namespace SWC

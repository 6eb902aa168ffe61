/*
 * Writes the reported factor to its link and, for the elongation factor alone, carries it over to
 * the size factor. Without a sewing processor, or while the machine runs, the report is dropped.
 */
#include "sewing_controller/SWC/operations/in/CInOpElongation.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void CInOpElongation::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr || controller().isMachineRunning()) {
        return;
    }
    inop::writeLinkTraced(aParameter);
    // A reported size factor stops here, so it never changes the elongation factor in return.
    if (aParameter->getId() != inop::kSewElongationFactor || !swcparam::hasValue(aParameter)) {
        return;
    }
    // The size factor takes the elongation factor's whole number.
    const auto factor = static_cast<float>(inop::longOf(aParameter, 0));
    const PARI::ParameterConstPtr sizeFactor = inop::link(inop::kSewElongationSizeFactor);
    // The size factor follows only where its link already holds a value; the copy keeps that
    // link's own id.
    if (swcparam::hasValue(sizeFactor)) {
        inop::writeLinkTraced(inop::copyWithTemp(sizeFactor, factor));
    }
}

} // namespace SWC

#include "sewing_controller/SWC/operations/in/CInOpChangePatternOffset.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

namespace {

// Writes the link of the id back as a whole number, so that the processor applies it anew.
void resetLink(std::uint16_t aId)
{
    const PARI::ParameterConstPtr current = inop::link(aId);
    if (swcparam::hasValue(current) && swcparam::valueOf(current)->isScalar()) {
        inop::writeLinkIndependent(inop::newParameter(aId, swcparam::valueOf(current)->getLong()));
    }
}

} // namespace

void CInOpChangePatternOffset::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter) || controller().isSinglePatternMode()) {
        return;
    }
    const std::uint16_t id = aParameter->getId();
    if (inop::doubleOf(inop::link(inop::kSewCombinationOrientationAngle), 0.0) == 0.0) {
        controller().changeParameter(aParameter);
        resetLink(id);
        return;
    }
    // A turned combination moves its patterns by whole X and Y offsets only.
    if (id != inop::kSewChangePatternOffsetX && id != inop::kSewChangePatternOffsetY) {
        return;
    }
    controller().changeParameter(inop::newParameter(id, inop::longOf(aParameter, 0)));
    resetLink(id);
}

} // namespace SWC

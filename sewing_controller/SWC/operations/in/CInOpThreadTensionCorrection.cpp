/*
 * Builds a new thread tension parameter from the link's default plus the requested correction and
 * forwards it in place of the request. A missing or non-scalar operand ends the call with nothing
 * sent.
 */
#include "sewing_controller/SWC/operations/in/CInOpThreadTensionCorrection.h"

#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

namespace {

float limitOr(const PARI::VariantConstPtr& aLimit, float aFallback)
{
    return swcparam::hasLimit(aLimit) ? aLimit->getFloat() : aFallback;
}

} // namespace

void CInOpThreadTensionCorrection::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter) || !swcparam::valueOf(aParameter)->isScalar()) {
        return;
    }
    const PARI::ParameterConstPtr tension = inop::link(inop::kSewThreadTension);
    if (!swcparam::hasValue(tension)) {
        return;
    }
    // Starting from DEFAULT instead of the current value keeps corrections from adding up: with a
    // default of 0.5, a correction of 0.1 sent twice gives 0.6 both times.
    const PARI::VariantConstPtr base = tension->getValue(PARI::CParameter::eDefaultLayer, true);
    if (base.isNull() || !base->isScalar()) {
        return;
    }
    const float sum = swcparam::valueOf(aParameter)->getFloat() + base->getFloat();
    // The limits come from the request, with 0 and 1 standing in where it has none.
    const float minimum = limitOr(aParameter->getMinValue(), 0.0f);
    const float maximum = limitOr(aParameter->getMaxValue(), 1.0f);
    CInOperation::notifyChange(PARI::ParameterConstPtr(new PARI::CParameter(
        inop::kSewThreadTension, PARI::VariantPtr(new PARI::CVariant(sum)),
        PARI::VariantPtr(new PARI::CVariant(minimum)), PARI::VariantPtr(new PARI::CVariant(maximum)))));
}

} // namespace SWC

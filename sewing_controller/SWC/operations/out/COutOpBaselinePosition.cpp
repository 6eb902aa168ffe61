/*
 * Checks the baseline position before each report is passed on, and refreshes the stitch snapshot
 * if it has moved. The position comes from its own state output, not from the reported id.
 */
#include "sewing_controller/SWC/operations/out/COutOpBaselinePosition.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

#include <cmath>

namespace SWC {

void COutOpBaselinePosition::checkBaseline()
{
    const PARI::ParameterConstPtr baseline = readStateOutput(outid::kSewBaselinePosition);
    if (!swcparam::hasValue(baseline)) {
        return;
    }
    const double position = swcparam::valueOf(baseline)->getDouble();
    // The comparison is negated so that a NaN counts as moved. The reference changes only on a
    // refresh, so small steps add up: from 0.0, positions 0.0004 and 0.0008 do nothing, and 0.0012
    // refreshes.
    if (!(std::fabs(position - myLastBaseline) < 0.001)) {
        controller().refreshStitchSnapShot();
        myLastBaseline = position;
    }
}

void COutOpBaselinePosition::onSOChangeValue(std::int32_t aId)
{
    checkBaseline();
    COutOperation::onSOChangeValue(aId);
}

void COutOpBaselinePosition::onSOEnterScope(std::int32_t aId)
{
    checkBaseline();
    COutOperation::onSOEnterScope(aId);
}

void COutOpBaselinePosition::onSOExitScope(std::int32_t aId)
{
    checkBaseline();
    COutOperation::onSOExitScope(aId);
}

} // namespace SWC

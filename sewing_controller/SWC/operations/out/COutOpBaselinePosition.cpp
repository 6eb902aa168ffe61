#include "sewing_controller/SWC/COutOpBaselinePosition.h"

#include "sewing_controller/SWC/ISewingController.h"
#include "sewing_controller/SWC/SwcOutOperationIds.h"
#include "sewing_controller/SWC/SwcParameters.h"

#include <cmath>

namespace SWC {

void COutOpBaselinePosition::checkBaseline()
{
    const PARI::ParameterConstPtr baseline = readStateOutput(outid::kSewBaselinePosition);
    if (!swcparam::hasValue(baseline)) {
        return;
    }
    const double position = swcparam::valueOf(baseline)->getDouble();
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

/*
 * Forwards repeat-count reports to the base class and, for changes and for leaving the scope,
 * refreshes the stitch snapshot afterwards. Entering the scope is handled apart: the count is read
 * first, and its limits decide whether it goes out without a value or takes the base-class path.
 */
#include "sewing_controller/SWC/operations/out/COutOpRepeatCount.h"

#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

void COutOpRepeatCount::onCLEnterScope(std::int32_t aId)
{
    const PARI::ParameterConstPtr count = readControlLink(aId);
    if (count.isNull() || count->getId() != aId) {
        g_trace.line(TCSI::kTraceError, "COutOpRepeatCount::onCLEnterScope(): no repeat count " +
                                            swcparam::nameOf(static_cast<std::uint16_t>(aId)) +
                                            " at the processor, ignored");
        return;
    }
    // Without both limits the test for a fixed count cannot be made, and the report ends here
    // unpublished.
    if (count->isMinValueNull() || count->isMaxValueNull()) {
        return;
    }
    // Limits of 1 and 1 leave nothing to choose, so the value is withheld; limits of 1 and 9 take
    // the normal path.
    if (count->getMinValue()->getLong() == count->getMaxValue()->getLong()) {
        setParameter(withoutValue(aId));
        publishCurrentParameter(aId);
        return;
    }
    COutOperation::onCLEnterScope(aId);
}

void COutOpRepeatCount::onCLChangeRange(std::int32_t aId)
{
    COutOperation::onCLChangeRange(aId);
    controller().refreshStitchSnapShot();
}

void COutOpRepeatCount::onCLChangeScope(std::int32_t aId)
{
    COutOperation::onCLChangeScope(aId);
    controller().refreshStitchSnapShot();
}

void COutOpRepeatCount::onCLChangeValue(std::int32_t aId)
{
    COutOperation::onCLChangeValue(aId);
    controller().refreshStitchSnapShot();
}

void COutOpRepeatCount::onCLExitScope(std::int32_t aId)
{
    COutOperation::onCLExitScope(aId);
    controller().refreshStitchSnapShot();
}

} // namespace SWC

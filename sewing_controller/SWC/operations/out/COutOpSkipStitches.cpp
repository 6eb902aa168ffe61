/*
 * Sets the needle-bar clutch from the skip count when a control link is reported, and tells the
 * caller through the return value whether the report is to be processed further.
 */
#include "sewing_controller/SWC/operations/out/COutOpSkipStitches.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

bool COutOpSkipStitches::beforeControlLinkReport(std::int32_t aId)
{
    if (!controller().hasNeedleBarClutch()) {
        return false;
    }
    const PARI::ParameterConstPtr count = readControlLink(aId);
    if (!swcparam::hasValue(count)) {
        return true;
    }
    const std::int32_t skipCount = swcparam::valueOf(count)->getLong();
    controller().setDeclutchForced(skipCount > 0);
    std::int32_t patterns = -1;
    std::int32_t segments = -1;
    std::int32_t actions = -1;
    CSWCHelper::getElementCounts(patterns, segments, actions);
    bool skip = false;
    // With a count of 2, action indices 0, 3 and 6 are sewn and 1, 2, 4 and 5 skipped. With only 2
    // actions the test fails and nothing is skipped.
    if (skipCount > 0 && skipCount < actions) {
        skip = CSWCHelper::getActionIndex() % (skipCount + 1) != 0;
    }
    controller().setNeedleBarClutchState(skip);
    updateStitch(CSWCHelper::getPatternIndex(), aId, false);
    return true;
}

} // namespace SWC

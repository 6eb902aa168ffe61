/*
 * Filters position reports down to the lowered foot and passes that one on to the controller as a
 * foot change plus a set flag. Nothing here clears the flag again when the foot leaves that
 * position.
 */
#include "sewing_controller/SWC/operations/in/CInOpPresserFootPositionObserver.h"

#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

namespace {

// The logical nominal position of a lowered presser foot; the dictionary has no names for them.
constexpr std::int32_t kPresserFootLowered = 5;

} // namespace

void CInOpPresserFootPositionObserver::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    // The fallback -1 can never equal 5, so a report without a usable value counts as not lowered.
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr || inop::longOf(aParameter, -1) != kPresserFootLowered) {
        return;
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                   "CInOpPresserFootPositionObserver::notifyPresserFootPositionChanged(...)  ====>  "
                   "KVD_PRESSER_FOOT_LOGICAL_NOMINAL_POSITION  wird hier hardcodiert auf den Wert = 5  "
                   "getestet....wir haben keinen enum!!!");
    // The change is announced before the flag is set, so the flag is not yet set by this call
    // during the notification.
    controller().notifyPresserFootChanged();
    controller().setPresserFootPositionFlag(true);
}

} // namespace SWC

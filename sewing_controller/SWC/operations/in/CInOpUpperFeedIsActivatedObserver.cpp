/*
 * Uses the report only as a trigger: its value is ignored, and the recommendation is updated only
 * while a processor exists.
 */
#include "sewing_controller/SWC/operations/in/CInOpUpperFeedIsActivatedObserver.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"

namespace SWC {

void CInOpUpperFeedIsActivatedObserver::notifyChange(const PARI::ParameterConstPtr&)
{
    if (CSWCHelper::getUniversalSewingProcessor() != nullptr) {
        updatePresserFootRecommendation();
    }
}

} // namespace SWC

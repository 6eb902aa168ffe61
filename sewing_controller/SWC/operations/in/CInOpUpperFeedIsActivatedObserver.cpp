#include "sewing_controller/SWC/CInOpUpperFeedIsActivatedObserver.h"

#include "sewing_controller/SWC/CSWCHelper.h"

namespace SWC {

void CInOpUpperFeedIsActivatedObserver::notifyChange(const PARI::ParameterConstPtr&)
{
    if (CSWCHelper::getUniversalSewingProcessor() != nullptr) {
        updatePresserFootRecommendation();
    }
}

} // namespace SWC

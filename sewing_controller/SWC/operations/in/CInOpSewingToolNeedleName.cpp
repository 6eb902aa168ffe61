/*
 * The new name is not read; each notification just updates the recommendation.
 */
#include "sewing_controller/SWC/operations/in/CInOpSewingToolNeedleName.h"

namespace SWC {

void CInOpSewingToolNeedleName::notifyChange(const PARI::ParameterConstPtr&)
{
    updatePresserFootRecommendation();
}

} // namespace SWC

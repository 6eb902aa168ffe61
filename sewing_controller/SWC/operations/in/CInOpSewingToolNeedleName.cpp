#include "sewing_controller/SWC/CInOpSewingToolNeedleName.h"

namespace SWC {

void CInOpSewingToolNeedleName::notifyChange(const PARI::ParameterConstPtr&)
{
    updatePresserFootRecommendation();
}

} // namespace SWC

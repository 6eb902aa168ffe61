#include "sewing_controller/SWC/CInOpSewingToolStitchPlateName.h"

namespace SWC {

void CInOpSewingToolStitchPlateName::notifyChange(const PARI::ParameterConstPtr&)
{
    updatePresserFootRecommendation();
}

} // namespace SWC

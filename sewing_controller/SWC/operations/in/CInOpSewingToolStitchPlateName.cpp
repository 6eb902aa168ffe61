/*
 * Any notification updates the presser foot recommendation; its parameter is unused.
 */
#include "sewing_controller/SWC/operations/in/CInOpSewingToolStitchPlateName.h"

namespace SWC {

void CInOpSewingToolStitchPlateName::notifyChange(const PARI::ParameterConstPtr&)
{
    updatePresserFootRecommendation();
}

} // namespace SWC

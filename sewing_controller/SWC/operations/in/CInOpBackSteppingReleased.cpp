#include "sewing_controller/SWC/CInOpBackSteppingReleased.h"

#include "sewing_controller/SWC/SwcInOpInternals.h"

namespace SWC {

void CInOpBackSteppingReleased::execute()
{
    CInOperation::notifyChange(inop::newParameter(inop::kSewBackStepping, false));
}

} // namespace SWC

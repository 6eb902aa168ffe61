#include "sewing_controller/SWC/CInOpBackSteppingPressed.h"

#include "sewing_controller/SWC/SwcInOpInternals.h"

namespace SWC {

void CInOpBackSteppingPressed::execute()
{
    CInOperation::notifyChange(inop::newParameter(inop::kSewBackStepping, true));
}

} // namespace SWC

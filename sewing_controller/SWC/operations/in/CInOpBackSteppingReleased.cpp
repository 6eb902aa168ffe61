/*
 * The key brings no parameter, so execute() builds one holding false and forwards it.
 */
#include "sewing_controller/SWC/operations/in/CInOpBackSteppingReleased.h"

#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

void CInOpBackSteppingReleased::execute()
{
    CInOperation::notifyChange(inop::newParameter(inop::kSewBackStepping, false));
}

} // namespace SWC

/*
 * The key brings no parameter, so execute() builds one holding true and forwards it.
 */
#include "sewing_controller/SWC/operations/in/CInOpBackSteppingPressed.h"

#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

void CInOpBackSteppingPressed::execute()
{
    CInOperation::notifyChange(inop::newParameter(inop::kSewBackStepping, true));
}

} // namespace SWC

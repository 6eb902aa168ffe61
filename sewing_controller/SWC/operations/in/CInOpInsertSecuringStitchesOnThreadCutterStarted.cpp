#include "sewing_controller/SWC/CInOpInsertSecuringStitchesOnThreadCutterStarted.h"

#include "sewing_controller/SWC/ISewingController.h"
#include "sewing_controller/SWC/SwcInOpInternals.h"

namespace SWC {

void CInOpInsertSecuringStitchesOnThreadCutterStarted::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (inop::boolOf(aParameter, false)) {
        controller().reprocessCurrentCommand();
    }
    CInOperation::notifyChange(aParameter);
}

} // namespace SWC

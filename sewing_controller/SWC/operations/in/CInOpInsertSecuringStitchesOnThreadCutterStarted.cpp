/*
 * Has the controller process the current command again before the report is forwarded; a missing
 * value counts as false and is only forwarded.
 */
#include "sewing_controller/SWC/operations/in/CInOpInsertSecuringStitchesOnThreadCutterStarted.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

void CInOpInsertSecuringStitchesOnThreadCutterStarted::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (inop::boolOf(aParameter, false)) {
        controller().reprocessCurrentCommand();
    }
    CInOperation::notifyChange(aParameter);
}

} // namespace SWC

#include "sewing_controller/SWC/operations/in/CInOpActionTemporaryImmediatelyInsertSecuringStitches.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

void CInOpActionTemporaryImmediatelyInsertSecuringStitches::execute()
{
    const PARI::ParameterConstPtr active =
        PARI::CMsgPARParameterChanged::getParameter(inop::kKvdInsertSecuringStitchesIsActive);
    if (inop::boolOf(active, false)) {
        controller().deactivateInsertSecuringStitches();
    } else {
        // The controller does not read the argument; it stands for the switch's new parameter.
        controller().activateInsertSecuringStitches(0);
    }
}

} // namespace SWC

/*
 * Forwards each report first and then decides whether the current pattern must start over. The
 * restart needs single mode, a standing machine and a value of true, so switching securing off is
 * only forwarded.
 */
#include "sewing_controller/SWC/operations/in/CInOpInsertSecuringStitchesInSingleMode.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

namespace SWC {

namespace {

constexpr std::int32_t kCurrentPattern = 1;

} // namespace

// The starter is fetched once, so the controller must already own it when this operation is built.
CInOpInsertSecuringStitchesInSingleMode::CInOpInsertSecuringStitchesInSingleMode(ISewingController* aController)
    : CInOperation(aController), myStarter(aController->getItsCSwcCombinationStarter())
{
}

void CInOpInsertSecuringStitchesInSingleMode::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    // Forwarding comes first, so the restart begins only after the new setting has been passed on.
    CInOperation::notifyChange(aParameter);
    // Securing switched on while the machine stands sews the current pattern again from its start.
    if (CSWCHelper::isProcessorInSingleMode() && !controller().isMachineRunning() && inop::boolOf(aParameter, false)) {
        // Tested only on the path that needs the starter.
        TCSI_ASSERT(myStarter != nullptr);
        myStarter->restartAtCurrentElement(kCurrentPattern);
    }
}

} // namespace SWC

#include "sewing_controller/SWC/operations/out/COutOpInsertSecuringStitchesInSingleMode.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void COutOpInsertSecuringStitchesInSingleMode::onCLChangeValue(std::int32_t aId)
{
    const PARI::ParameterConstPtr securing = readControlLink(aId);
    if (swcparam::hasValue(securing)) {
        if (swcparam::valueOf(securing)->getBool()) {
            controller().disableFunctionChainSecuring();
        } else {
            controller().enableFunctionChainSecuring();
        }
    }
    updateStitch(CSWCHelper::getPatternIndex(), aId, false);
    COutOperation::onCLChangeValue(aId);
}

void COutOpInsertSecuringStitchesInSingleMode::onCLExitScope(std::int32_t aId)
{
    controller().enableFunctionChainSecuring();
    COutOperation::onCLExitScope(aId);
}

} // namespace SWC

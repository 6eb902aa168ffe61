#include "sewing_controller/SWC/operations/out/COutOpInsertZRLSecuringStitches.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void COutOpInsertZRLSecuringStitches::applySecuring(std::int32_t aId)
{
    const PARI::ParameterConstPtr securing = readControlLink(aId);
    if (!swcparam::hasValue(securing)) {
        return;
    }
    const bool active = swcparam::valueOf(securing)->getBool();
    controller().setZRLInsertSecuringStitchesIsActive(active);
    if (active) {
        controller().enterSilentMode();
    } else {
        controller().exitSilentMode();
    }
}

void COutOpInsertZRLSecuringStitches::onCLChangeValue(std::int32_t aId)
{
    applySecuring(aId);
    COutOperation::onCLChangeValue(aId);
}

void COutOpInsertZRLSecuringStitches::onCLEnterScope(std::int32_t aId)
{
    applySecuring(aId);
    COutOperation::onCLEnterScope(aId);
}

void COutOpInsertZRLSecuringStitches::onCLExitScope(std::int32_t aId)
{
    controller().setZRLInsertSecuringStitchesIsActive(false);
    controller().exitSilentMode();
    COutOperation::onCLExitScope(aId);
}

} // namespace SWC

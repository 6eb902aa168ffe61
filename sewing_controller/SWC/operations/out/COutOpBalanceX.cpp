/*
 * Lets balance reports through only on a machine with fabric feed X. Each callback first calls
 * prepare, which both decides whether to go on and brings range and stitch up to date, and only
 * then hands over to the base class for publishing.
 */
#include "sewing_controller/SWC/operations/out/COutOpBalanceX.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

bool COutOpBalanceX::prepare(std::int32_t aId)
{
    if (!controller().hasFabricFeedX()) {
        return false;
    }
    // The range comes before the stitch, so the stitch of the current pattern is updated against
    // the recentred range.
    controller().updateSidewayMotion(false);
    updateStitch(CSWCHelper::getPatternIndex(), aId, false);
    return true;
}

void COutOpBalanceX::onCLChangeScope(std::int32_t aId)
{
    if (prepare(aId)) {
        COutOperation::onCLChangeValue(aId);
    }
}

void COutOpBalanceX::onCLChangeValue(std::int32_t aId)
{
    if (prepare(aId)) {
        COutOperation::onCLChangeValue(aId);
    }
}

void COutOpBalanceX::onCLEnterScope(std::int32_t aId)
{
    if (prepare(aId)) {
        COutOperation::onCLEnterScope(aId);
    }
}

void COutOpBalanceX::onCLExitScope(std::int32_t aId)
{
    if (prepare(aId)) {
        COutOperation::onCLExitScope(aId);
    }
}

} // namespace SWC

/*
 * Puts a stitch update in front of the base handling in four scope and value callbacks, passing
 * the same id to both.
 */
#include "sewing_controller/SWC/COutOpTemporaryReverseSewing.h"

#include "sewing_controller/SWC/CSwcConfiguration.h"
#include "sewing_controller/SWC/ISewingController.h"

namespace SWC {

void COutOpTemporaryReverseSewing::updateForReverseSewing(std::int32_t aId)
{
    // The configuration is fetched on each callback rather than cached. Without one, the null test
    // short-circuits and the call becomes updateStitch(-1, aId, false).
    const CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
    updateStitch(-1, aId, configuration != nullptr && configuration->getHandleReverseSewingImmediately());
}

void COutOpTemporaryReverseSewing::onCLChangeScope(std::int32_t aId)
{
    updateForReverseSewing(aId);
    COutOperation::onCLChangeScope(aId);
}

void COutOpTemporaryReverseSewing::onCLChangeValue(std::int32_t aId)
{
    // Runs first, so the stitch update is requested before the base reacts.
    updateForReverseSewing(aId);
    COutOperation::onCLChangeValue(aId);
}

void COutOpTemporaryReverseSewing::onCLEnterScope(std::int32_t aId)
{
    updateForReverseSewing(aId);
    COutOperation::onCLEnterScope(aId);
}

void COutOpTemporaryReverseSewing::onCLExitScope(std::int32_t aId)
{
    updateForReverseSewing(aId);
    COutOperation::onCLExitScope(aId);
}

} // namespace SWC

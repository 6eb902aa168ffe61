/*
 * Handles the same four reports as the plain strategy operation, but selection depends on the
 * machine having a fabric feed X. The base-class handling runs in either case, after any
 * selection.
 */
#include "sewing_controller/SWC/COutOpThreadTensionStrategyDirectionalSewing.h"

#include "sewing_controller/SWC/ISewingController.h"

namespace SWC {

void COutOpThreadTensionStrategyDirectionalSewing::selectStrategy(std::int32_t aId)
{
    // Asked anew at each report. Without the feed the state output is not even read, and the
    // controller keeps its previous directional choice.
    if (controller().hasFabricFeedX()) {
        controller().selectDirectionalThreadTensionStrategy(readStateOutput(aId));
    }
}

void COutOpThreadTensionStrategyDirectionalSewing::onSOChangeScope(std::int32_t aId)
{
    selectStrategy(aId);
    COutOperation::onSOChangeScope(aId);
}

void COutOpThreadTensionStrategyDirectionalSewing::onSOChangeValue(std::int32_t aId)
{
    selectStrategy(aId);
    COutOperation::onSOChangeValue(aId);
}

void COutOpThreadTensionStrategyDirectionalSewing::onSOEnterScope(std::int32_t aId)
{
    selectStrategy(aId);
    COutOperation::onSOEnterScope(aId);
}

void COutOpThreadTensionStrategyDirectionalSewing::onSOExitScope(std::int32_t aId)
{
    selectStrategy(aId);
    COutOperation::onSOExitScope(aId);
}

} // namespace SWC

/*
 * Routes four state-output reports through selectStrategy before the base class handles them. The
 * strategy is read afresh from the state output each time, so nothing is cached here between
 * reports.
 */
#include "sewing_controller/SWC/COutOpThreadTensionStrategy.h"

#include "sewing_controller/SWC/ISewingController.h"

namespace SWC {

void COutOpThreadTensionStrategy::selectStrategy(std::int32_t aId)
{
    controller().selectThreadTensionStrategy(readStateOutput(aId));
}

void COutOpThreadTensionStrategy::onSOChangeScope(std::int32_t aId)
{
    selectStrategy(aId);
    COutOperation::onSOChangeScope(aId);
}

void COutOpThreadTensionStrategy::onSOChangeValue(std::int32_t aId)
{
    selectStrategy(aId);
    COutOperation::onSOChangeValue(aId);
}

void COutOpThreadTensionStrategy::onSOEnterScope(std::int32_t aId)
{
    selectStrategy(aId);
    COutOperation::onSOEnterScope(aId);
}

// Leaving scope selects as well, so the controller is also told when the strategy no longer
// applies.
void COutOpThreadTensionStrategy::onSOExitScope(std::int32_t aId)
{
    selectStrategy(aId);
    COutOperation::onSOExitScope(aId);
}

} // namespace SWC

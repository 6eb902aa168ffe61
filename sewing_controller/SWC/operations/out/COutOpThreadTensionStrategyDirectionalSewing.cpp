/*
 * Hands the state output to the controller only when there is a fabric feed X; the base handler
 * follows either way.
 */
#include "sewing_controller/SWC/operations/out/COutOpThreadTensionStrategyDirectionalSewing.h"

#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

bool COutOpThreadTensionStrategyDirectionalSewing::beforeStateOutputReport(std::int32_t aId)
{
    if (controller().hasFabricFeedX()) {
        controller().selectDirectionalThreadTensionStrategy(readStateOutput(aId));
    }
    return true;
}

} // namespace SWC

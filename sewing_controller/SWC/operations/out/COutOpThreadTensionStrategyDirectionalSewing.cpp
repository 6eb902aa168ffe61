#include "sewing_controller/SWC/COutOpThreadTensionStrategyDirectionalSewing.h"

#include "sewing_controller/SWC/ISewingController.h"

namespace SWC {

bool COutOpThreadTensionStrategyDirectionalSewing::beforeStateOutputReport(std::int32_t aId)
{
    if (controller().hasFabricFeedX()) {
        controller().selectDirectionalThreadTensionStrategy(readStateOutput(aId));
    }
    return true;
}

} // namespace SWC

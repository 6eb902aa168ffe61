#include "sewing_controller/SWC/COutOpThreadTensionStrategy.h"

#include "sewing_controller/SWC/ISewingController.h"

namespace SWC {

bool COutOpThreadTensionStrategy::beforeStateOutputReport(std::int32_t aId)
{
    controller().selectThreadTensionStrategy(readStateOutput(aId));
    return true;
}

} // namespace SWC

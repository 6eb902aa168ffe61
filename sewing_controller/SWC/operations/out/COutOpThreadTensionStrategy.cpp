/*
 * Passes the state output, possibly empty, to the controller before the base handler carries on
 * with the report.
 */
#include "sewing_controller/SWC/operations/out/COutOpThreadTensionStrategy.h"

#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

bool COutOpThreadTensionStrategy::beforeStateOutputReport(std::int32_t aId)
{
    controller().selectThreadTensionStrategy(readStateOutput(aId));
    return true;
}

} // namespace SWC

/*
 * Calls updateStitch() ahead of the base-class handler for range and value changes, passing -1
 * where other operations pass a pattern index.
 */
#include "sewing_controller/SWC/operations/out/COutOpRestrictedRangeX.h"

namespace SWC {

void COutOpRestrictedRangeX::onCLChangeRange(std::int32_t aId)
{
    updateStitch(-1, aId, false);
    COutOperation::onCLChangeRange(aId);
}

void COutOpRestrictedRangeX::onCLChangeValue(std::int32_t aId)
{
    updateStitch(-1, aId, false);
    COutOperation::onCLChangeValue(aId);
}

} // namespace SWC

/*
 * Calls the base handler first and updateStitch second, the reverse of COutOpUpdateSnapShot.
 * Leaving scope and the state-output reports are not overridden, so they update no stitch here.
 */
#include "sewing_controller/SWC/operations/out/COutOpUpperFeedY.h"

namespace SWC {

void COutOpUpperFeedY::onCLChangeRange(std::int32_t aId)
{
    COutOperation::onCLChangeRange(aId);
    updateStitch(-1, aId, false);
}

void COutOpUpperFeedY::onCLChangeScope(std::int32_t aId)
{
    COutOperation::onCLChangeScope(aId);
    updateStitch(-1, aId, false);
}

void COutOpUpperFeedY::onCLChangeValue(std::int32_t aId)
{
    COutOperation::onCLChangeValue(aId);
    updateStitch(-1, aId, false);
}

void COutOpUpperFeedY::onCLEnterScope(std::int32_t aId)
{
    COutOperation::onCLEnterScope(aId);
    updateStitch(-1, aId, false);
}

} // namespace SWC

/*
 * Runs updateStitch before the base handler for the reports overridden here, so the stitch is
 * updated ahead of the publication. Scope changes, and state outputs entering or leaving scope,
 * keep the base behaviour alone.
 */
#include "sewing_controller/SWC/operations/out/COutOpUpdateSnapShot.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"

namespace SWC {

COutOpUpdateSnapShot::COutOpUpdateSnapShot(ISewingController* aController, bool aWhole)
    : COutOperation(aController), myWhole(aWhole)
{
}

COutOpUpdateSnapShot::~COutOpUpdateSnapShot() = default;

void COutOpUpdateSnapShot::updateShape(std::int32_t aId)
{
    // With myWhole the start is -1, the whole snapshot. Otherwise the pattern index is read anew
    // at each report, so the refresh starts at whichever pattern is current then.
    updateStitch(myWhole ? -1 : CSWCHelper::getPatternIndex(), aId, false);
}

void COutOpUpdateSnapShot::onCLChangeRange(std::int32_t aId)
{
    updateShape(aId);
    COutOperation::onCLChangeRange(aId);
}

void COutOpUpdateSnapShot::onCLChangeValue(std::int32_t aId)
{
    updateShape(aId);
    COutOperation::onCLChangeValue(aId);
}

void COutOpUpdateSnapShot::onCLEnterScope(std::int32_t aId)
{
    updateShape(aId);
    COutOperation::onCLEnterScope(aId);
}

void COutOpUpdateSnapShot::onCLExitScope(std::int32_t aId)
{
    updateShape(aId);
    COutOperation::onCLExitScope(aId);
}

void COutOpUpdateSnapShot::onSOChangeRange(std::int32_t aId)
{
    updateShape(aId);
    COutOperation::onSOChangeRange(aId);
}

void COutOpUpdateSnapShot::onSOChangeValue(std::int32_t aId)
{
    updateShape(aId);
    COutOperation::onSOChangeValue(aId);
}

} // namespace SWC

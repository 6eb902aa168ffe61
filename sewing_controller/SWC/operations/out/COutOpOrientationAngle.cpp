#include "sewing_controller/SWC/operations/out/COutOpOrientationAngle.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

namespace {

// The pattern type whose orientation angle is not shown.
constexpr std::int32_t kPatternTypeWithoutAngle = 44;

} // namespace

bool COutOpOrientationAngle::followAngle(std::int32_t aId)
{
    if (!controller().hasFabricFeedX()) {
        return false;
    }
    controller().updateSidewayMotion(false);
    controller().setDeclutchForced(false);
    updatePresserFootRecommendation();
    updateStitch(aId == outid::kSewCombinationOrientationAngle ? -1 : CSWCHelper::getPatternIndex(), aId, false);
    controller().requestMaxDifferenceRecalc(false);
    controller().setDeclutchForced(false);
    const PARI::ParameterConstPtr angle = readControlLink(aId);
    if (!angle.isNull()) {
        TCSI_ASSERT(angle->getId() == aId);
    }
    controller().notifyOrientationAngle(angle.isNull() ? angle : PARI::ParameterConstPtr(angle->clone()));
    controller().publishThreadTension();
    return true;
}

bool COutOpOrientationAngle::isPatternTypeWithoutAngle()
{
    const PARI::ParameterConstPtr type = readStateOutput(outid::kSewPatternType);
    return swcparam::hasValue(type) && swcparam::valueOf(type)->getLong() == kPatternTypeWithoutAngle;
}

void COutOpOrientationAngle::onCLChangeScope(std::int32_t aId)
{
    if (!followAngle(aId)) {
        return;
    }
    if (isPatternTypeWithoutAngle()) {
        COutOperation::onCLExitScope(aId);
    } else {
        COutOperation::onCLChangeScope(aId);
    }
}

void COutOpOrientationAngle::onCLChangeValue(std::int32_t aId)
{
    if (followAngle(aId)) {
        COutOperation::onCLChangeValue(aId);
    }
}

void COutOpOrientationAngle::onCLEnterScope(std::int32_t aId)
{
    if (!followAngle(aId)) {
        return;
    }
    if (isPatternTypeWithoutAngle()) {
        COutOperation::onCLExitScope(aId);
    } else {
        COutOperation::onCLEnterScope(aId);
    }
}

void COutOpOrientationAngle::onCLExitScope(std::int32_t aId)
{
    if (followAngle(aId)) {
        COutOperation::onCLExitScope(aId);
    }
}

} // namespace SWC

/*
 * Sends the overridden control-link reports through publishPatternScale(), which fits a copy of
 * the link, hands it to the controller and has the combination scale published, and only then
 * stores the pattern scale, updates the stitch and publishes. Entering the scope also activates
 * the virtual function of the reported id.
 */
#include "sewing_controller/SWC/operations/out/COutOpScaleXY.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/operations/out/COutOpCombinationScaleXY.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"

namespace SWC {

PARI::ParameterConstPtr COutOpScaleXY::patternScale(std::int32_t aId)
{
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr) {
        return {};
    }
    PARI::ParameterConstPtr result;
    const PARI::ParameterConstPtr link = readControlLink(aId);
    if (!link.isNull()) {
        TCSI_ASSERT(link->getId() == aId);
        // Fitting works on a clone, so the processor's link keeps its own value.
        const PARI::ParameterPtr fitted = link->clone();
        fitToResolution(fitted);
        controller().processValue(fitted);
        result = fitted;
    }
    // Runs even when the link is null, but not without a processor, where the method has already
    // returned.
    COutOpCombinationScaleXY::publishCombinationScale(
        controller(), aId == outid::kSewScaleX ? outid::kSewCombinationScaleX : outid::kSewCombinationScaleY);
    return result;
}

void COutOpScaleXY::publishPatternScale(std::int32_t aId)
{
    setParameter(patternScale(aId));
    updateStitch(CSWCHelper::getPatternIndex(), aId, false);
    publishCurrentParameter(aId);
}

void COutOpScaleXY::onCLChangeRange(std::int32_t aId)
{
    publishPatternScale(aId);
}

void COutOpScaleXY::onCLChangeScope(std::int32_t aId)
{
    publishPatternScale(aId);
}

void COutOpScaleXY::onCLChangeValue(std::int32_t aId)
{
    publishPatternScale(aId);
}

void COutOpScaleXY::onCLEnterScope(std::int32_t aId)
{
    // Only entering X resets the stored scale; entering Y leaves it as it is.
    if (aId == outid::kSewScaleX) {
        controller().resetStoredScale();
    }
    publishPatternScale(aId);
    controller().activateVirtualFunction(static_cast<std::int16_t>(aId), true);
}

} // namespace SWC

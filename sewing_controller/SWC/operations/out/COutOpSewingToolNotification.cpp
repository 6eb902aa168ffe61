/*
 * Treats the two directions of reports differently. Control-link reports renew the recommendation
 * and may notify the sensor observer, while state-output reports fetch the parameter, filter its
 * text against the available presser feet and publish the result. Range changes do nothing in
 * either direction; the other handlers here only forward to handleControlLink() or
 * handleStateOutput().
 */
#include "sewing_controller/SWC/operations/out/COutOpSewingToolNotification.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcLMSSensorCB.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

#include <string>

namespace SWC {

COutOpSewingToolNotification::COutOpSewingToolNotification(ISewingController* aController,
                                                           CSwcLMSSensorCB* aLMSSensorObserver)
    : COutOperation(aController), myLMSSensorObserver(aLMSSensorObserver)
{
    TCSI_ASSERT(aLMSSensorObserver != nullptr);
}

COutOpSewingToolNotification::~COutOpSewingToolNotification() = default;

void COutOpSewingToolNotification::handleControlLink(std::int32_t aId)
{
    if (aId == outid::kKvdPresserFootRecommendation) {
        updatePresserFootRecommendation();
    }
    const bool presserFoot = aId == outid::kKvdPresserFootRecommendation || aId == outid::kKvdPresserFootAlternatives ||
                             aId == outid::kKvdPresserFootAccessories;
    // Other ids skip the fit check. The observer hears of a fit, but not of the lack of one.
    if (presserFoot && attachedLmsFootFits()) {
        myLMSSensorObserver->signalLmsPresserFootIsPossible();
    }
}

bool COutOpSewingToolNotification::attachedLmsFootFits()
{
    // Without a processor the answer is no fit, so the observer is not called.
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr) {
        return false;
    }
    return CSWCHelper::isLmsPresserFootRecommended();
}

void COutOpSewingToolNotification::handleStateOutput(std::int32_t aId)
{
    const bool fetched = fetchStateOutputParameter(aId);
    TCSI_ASSERT(fetched);
    // The bounds rely on the numeric order of the ids: the recommendation itself is excluded, the
    // stitch-plate accessories are included. Ids outside the range are fetched but not published
    // here.
    if (aId <= outid::kKvdPresserFootRecommendation || aId > outid::kKvdStitchPlateAccessories) {
        return;
    }
    const std::string available =
        swcparam::textOf(PARI::CMsgPARParameterChanged::getParameter(outid::kKvdPresserFootAvailableNames));
    std::string kept;
    CSWCHelper::selectTokensContainedIn(swcparam::textOf(getParameter()), available, kept);
    // The reduced text travels in a new parameter under the reported id. It is published even when
    // nothing was kept, then as an empty text.
    publishParameter(PARI::ParameterConstPtr(
        new PARI::CParameter(static_cast<std::uint16_t>(aId), PARI::VariantPtr(new PARI::CVariant(kept)))));
}

void COutOpSewingToolNotification::onCLChangeRange(std::int32_t) {}

void COutOpSewingToolNotification::onCLChangeScope(std::int32_t aId)
{
    handleControlLink(aId);
}

void COutOpSewingToolNotification::onCLChangeValue(std::int32_t aId)
{
    handleControlLink(aId);
}

void COutOpSewingToolNotification::onCLEnterScope(std::int32_t aId)
{
    handleControlLink(aId);
}

void COutOpSewingToolNotification::onSOChangeRange(std::int32_t) {}

void COutOpSewingToolNotification::onSOChangeScope(std::int32_t aId)
{
    handleStateOutput(aId);
}

void COutOpSewingToolNotification::onSOChangeValue(std::int32_t aId)
{
    handleStateOutput(aId);
}

void COutOpSewingToolNotification::onSOEnterScope(std::int32_t aId)
{
    handleStateOutput(aId);
}

} // namespace SWC

#include "sewing_controller/SWC/operations/out/COutOpPermanentReverseY.h"

#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

bool COutOpPermanentReverseY::isAllowed()
{
    const PARI::ParameterConstPtr notAllowed = readStateOutput(outid::kSewPermanentReverseYNotAllowed);
    return !(swcparam::hasValue(notAllowed) && swcparam::valueOf(notAllowed)->getBool());
}

void COutOpPermanentReverseY::hideReverse()
{
    publishIdWithoutValue(outid::kSewPermanentReverseY);
    publishIdWithoutValue(outid::kSewPermanentReverseIteration);
}

void COutOpPermanentReverseY::publishIteration(const PARI::ParameterConstPtr& aReverse)
{
    const bool reverse = swcparam::valueOf(aReverse)->getBool();
    publishParameter(PARI::ParameterConstPtr(new PARI::CParameter(
        outid::kSewPermanentReverseIteration, PARI::VariantPtr(new PARI::CVariant(reverse)),
        PARI::VariantPtr(new PARI::CVariant(std::int32_t(0))), PARI::VariantPtr(new PARI::CVariant(std::int32_t(1))))));
}

void COutOpPermanentReverseY::followStateOutput(std::int32_t aId)
{
    if (!isAllowed()) {
        hideReverse();
    } else {
        const PARI::ParameterConstPtr reverse = readControlLink(outid::kSewPermanentReverseY);
        if (!reverse.isNull()) {
            publishParameter(reverse);
            if (swcparam::hasValue(reverse)) {
                publishIteration(reverse);
            }
        }
    }
    updateStitch(CSWCHelper::getPatternIndex(), aId, false);
}

void COutOpPermanentReverseY::onCLChangeValue(std::int32_t aId)
{
    if (!isAllowed()) {
        hideReverse();
        return;
    }
    updateStitch(-1, aId, false);
    COutOperation::onCLChangeValue(aId);
    if (swcparam::hasValue(getParameter())) {
        publishIteration(getParameter());
    }
}

void COutOpPermanentReverseY::onCLEnterScope(std::int32_t aId)
{
    if (!isAllowed()) {
        hideReverse();
        return;
    }
    updateStitch(-1, aId, false);
    COutOperation::onCLEnterScope(aId);
    if (swcparam::hasValue(getParameter())) {
        publishIteration(getParameter());
    }
}

void COutOpPermanentReverseY::onCLExitScope(std::int32_t aId)
{
    updateStitch(-1, aId, false);
    COutOperation::onCLExitScope(aId);
    publishIdWithoutValue(outid::kSewPermanentReverseIteration);
}

void COutOpPermanentReverseY::onSOChangeValue(std::int32_t aId)
{
    followStateOutput(aId);
    COutOperation::onSOChangeValue(aId);
}

void COutOpPermanentReverseY::onSOEnterScope(std::int32_t aId)
{
    followStateOutput(aId);
    COutOperation::onSOEnterScope(aId);
}

void COutOpPermanentReverseY::onSOExitScope(std::int32_t aId)
{
    hideReverse();
    COutOperation::onSOExitScope(aId);
    publishIdWithoutValue(outid::kSewPermanentReverseIteration);
}

} // namespace SWC

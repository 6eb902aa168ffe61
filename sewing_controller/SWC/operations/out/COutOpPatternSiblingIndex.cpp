#include "sewing_controller/SWC/operations/out/COutOpPatternSiblingIndex.h"

#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

namespace {

constexpr float kSiblingOneZoom = 0.67f;

} // namespace

void COutOpPatternSiblingIndex::followSibling(std::int32_t aId)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return;
    }
    const PARI::ParameterConstPtr sibling = processor->getControlInput(aId, -1, -1, -1);
    if (!swcparam::hasValue(sibling)) {
        return;
    }
    const std::int32_t siblingIdx = swcparam::valueOf(sibling)->getLong();
    const std::int32_t pattern = CSWCHelper::getPatternIndex();
    if (processor->getControlInput(outid::kSewZoomX, -1, -1, -1).isNull()) {
        std::int32_t patterns = -1;
        std::int32_t segments = -1;
        std::int32_t actions = -1;
        CSWCHelper::getElementCounts(patterns, segments, actions);
        const PARI::VariantConstPtr max = sibling->getMaxValue();
        if (swcparam::hasLimit(max) && segments == max->getLong() + 1 && pattern >= 0) {
            controller().rewindProcessor(pattern, siblingIdx, -1);
        }
        return;
    }
    const float zoom = siblingIdx == 1 ? kSiblingOneZoom : 1.0f;
    processor->setControlLinkValue(
        PARI::ParameterConstPtr(new PARI::CParameter(outid::kSewZoomX, PARI::VariantPtr(new PARI::CVariant(zoom)))),
        nullptr, true, true, true, PARI::CParameter::eTemporaryLayer);
    updateStitch(pattern, aId, false);
}

void COutOpPatternSiblingIndex::onCLChangeValue(std::int32_t aId)
{
    followSibling(aId);
    COutOperation::onCLChangeValue(aId);
}

void COutOpPatternSiblingIndex::onCLEnterScope(std::int32_t aId)
{
    followSibling(aId);
    COutOperation::onCLEnterScope(aId);
}

} // namespace SWC

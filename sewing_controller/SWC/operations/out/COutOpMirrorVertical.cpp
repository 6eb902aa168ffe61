#include "sewing_controller/SWC/operations/out/COutOpMirrorVertical.h"

#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"

namespace SWC {

COutOpMirrorVertical::COutOpMirrorVertical(ISewingController* aController)
    : COutOperation(aController), myCombinationStarter(controller().getItsCSwcCombinationStarter())
{
}

COutOpMirrorVertical::~COutOpMirrorVertical() = default;

void COutOpMirrorVertical::onCLChangeValue(std::int32_t aId)
{
    if (myCombinationStarter != nullptr) {
        // The restart levels: 0 the combination, 1 the current pattern, 2 the current segment.
        const std::int32_t level = aId == outid::kSewCombinationMirrorVertical ? 0
                                   : aId == outid::kSewPatternMirrorVertical   ? 1
                                                                               : 2;
        myCombinationStarter->restartAtCurrentElement(level);
    }
    controller().refreshStitchSnapShot();
    COutOperation::onCLChangeValue(aId);
    controller().requestMaxDifferenceRecalc(false);
}

} // namespace SWC

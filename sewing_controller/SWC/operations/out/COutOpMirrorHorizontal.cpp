#include "sewing_controller/SWC/operations/out/COutOpMirrorHorizontal.h"

#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"

namespace SWC {

COutOpMirrorHorizontal::COutOpMirrorHorizontal(ISewingController* aController)
    : COutOperation(aController), myCombinationStarter(controller().getItsCSwcCombinationStarter())
{
}

COutOpMirrorHorizontal::~COutOpMirrorHorizontal() = default;

void COutOpMirrorHorizontal::onCLChangeValue(std::int32_t aId)
{
    // The restart levels: 1 the current pattern, 2 the current segment; a combination mirror
    // restarts nothing.
    if (myCombinationStarter != nullptr && aId != outid::kSewCombinationMirrorHorizontal) {
        myCombinationStarter->restartAtCurrentElement(aId == outid::kSewPatternMirrorHorizontal ? 1 : 2);
    }
    publishParameter(readControlLink(outid::kSewOffsetX));
    updateStitch(-1, aId, false);
    COutOperation::onCLChangeValue(aId);
    controller().requestMaxDifferenceRecalc(false);
}

} // namespace SWC

#include "sewing_controller/SWC/COutOpMirrorHorizontal.h"

#include "sewing_controller/SWC/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/ISewingController.h"
#include "sewing_controller/SWC/SwcOutOperationIds.h"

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

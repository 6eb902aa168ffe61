/*
 * Passes a repeat-remainder report to the base class and then decides whether the function-chain
 * securing has to start. The remainder is read anew from the processor at the level given by the
 * sewing mode, whichever id was reported, and the start event goes out only while a trigger is
 * pending.
 */
#include "sewing_controller/SWC/operations/out/COutOpRepeatRemainder.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

COutOpRepeatRemainder::COutOpRepeatRemainder(ISewingController* aController,
                                             CSwcFunctionChainSecuring* aFunctionChainSecuring)
    : COutOperation(aController), myFunctionChainSecuring(aFunctionChainSecuring)
{
    TCSI_ASSERT(aFunctionChainSecuring != nullptr);
}

COutOpRepeatRemainder::~COutOpRepeatRemainder() = default;

void COutOpRepeatRemainder::onSOChangeValue(std::int32_t aId)
{
    COutOperation::onSOChangeValue(aId);
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return;
    }
    const bool combination = !controller().isSinglePatternMode();
    // Index -1 stands for the combination in the start event below; otherwise the event carries
    // the current pattern.
    const std::int32_t index = combination ? -1 : CSWCHelper::getPatternIndex();
    const PARI::ParameterConstPtr remainder =
        combination ? processor->getStateOutput(outid::kSewCombinationRepeatRemainder, -1, -1, -1)
                    : processor->getStateOutput(outid::kSewPatternRepeatRemainder, index, -1, -1);
    // A remainder of 1 or 0 passes, 2 does not; one without a value does not start the securing.
    if (swcparam::hasValue(remainder) && swcparam::valueOf(remainder)->getLong() <= 1 &&
        myFunctionChainSecuring->isTriggerPending()) {
        myFunctionChainSecuring->receiveEvSwcStartFunctionChainSecuring(index);
    }
}

} // namespace SWC

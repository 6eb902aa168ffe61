#include "sewing_controller/SWC/operations/in/CInOpActivateLMS.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

namespace {

constexpr std::int32_t kLmsReplay = 1;
constexpr std::int32_t kLmsRecording = 5;

} // namespace

CInOpActivateLMS::CInOpActivateLMS(ISewingController* aController)
    : CInOperation(aController), myStarter(aController->getItsCSwcCombinationStarter())
{
}

void CInOpActivateLMS::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    USPI::IUniversalSewingProcessor* processor = controller().getItsIUniversalSewingProcessor();
    if (processor == nullptr || !swcparam::hasValue(aParameter) ||
        !swcparam::hasValue(processor->getControlInput(inop::kSewLengthControlMode, -1, -1, -1))) {
        return;
    }
    const bool recording = inop::boolOf(aParameter, false);
    g_trace.line(TCSI::kTraceInfo, recording ? "SEW_LMS_IS_ACTIVE  auf true ---> LMS recording"
                                             : "SEW_LMS_IS_ACTIVE  auf false ---> LMS replay");
    TCSI_ASSERT(myStarter != nullptr);
    myStarter->rewindToLMSPattern();
    CInOperation::notifyChange(inop::newParameter(inop::kSewLengthControlMode, recording ? kLmsRecording : kLmsReplay));
}

} // namespace SWC

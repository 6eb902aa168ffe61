#include "sewing_controller/SWC/operations/in/CInOpActivateMmCounter.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

namespace {

constexpr std::int32_t kMmCounterRecording = 6;
constexpr std::int32_t kMmCounterReplay = 7;

} // namespace

CInOpActivateMmCounter::CInOpActivateMmCounter(ISewingController* aController)
    : CInOperation(aController), myStarter(aController->getItsCSwcCombinationStarter())
{
}

void CInOpActivateMmCounter::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter) || !swcparam::hasValue(inop::link(inop::kSewLengthControlMode))) {
        return;
    }
    const bool recording = inop::boolOf(aParameter, false);
    g_trace.line(TCSI::kTraceInfo, recording ? "SEW_MM_COUNTER_IS_ACTIVE = true ---> MilliMeter recording"
                                             : "SEW_MM_COUNTER_IS_ACTIVE = false ---> MilliMeter replay");
    CInOperation::notifyChange(
        inop::newParameter(inop::kSewLengthControlMode, recording ? kMmCounterRecording : kMmCounterReplay));
    TCSI_ASSERT(myStarter != nullptr);
    myStarter->rewindToMmCounterPattern();
}

} // namespace SWC

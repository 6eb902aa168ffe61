#include "sewing_controller/SWC/operations/in/CInOpActivateStitchCounter.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

namespace {

constexpr std::int32_t kOff = 0;
constexpr std::int32_t kRecording = 2;
constexpr std::int32_t kReplay = 3;

// The first pattern carries one of the length-control switches with a value.
bool hasLengthControlLinks()
{
    for (const std::uint16_t id :
         {inop::kSewLmsIsActive, inop::kSewStitchCounterIsActive, inop::kSewMmCounterIsActive}) {
        if (swcparam::hasValue(inop::patternLink(id, 0))) {
            return true;
        }
    }
    return false;
}

} // namespace

CInOpActivateStitchCounter::CInOpActivateStitchCounter(ISewingController* aController)
    : CInOperation(aController), myStarter(aController->getItsCSwcCombinationStarter())
{
}

void CInOpActivateStitchCounter::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr || !swcparam::hasValue(aParameter)) {
        return;
    }
    TCSI_ASSERT(myStarter != nullptr);
    const std::int32_t mode = inop::longOf(inop::link(inop::kSewLengthControlMode), kOff);
    const bool counterActive = mode == kRecording || mode == kReplay;
    const bool requested = inop::boolOf(aParameter, false);
    if (hasLengthControlLinks()) {
        if (!counterActive) {
            myStarter->rewindToStitchCounterPattern();
        }
        g_trace.line(TCSI::kTraceInfo, requested ? "SEW_STITCH_COUNTER_IS_ACTIVE = true ---> StCnt recording"
                                                 : "SEW_STITCH_COUNTER_IS_ACTIVE = false ---> StCnt replay");
        CInOperation::notifyChange(inop::newParameter(inop::kSewLengthControlMode, requested ? kRecording : kReplay));
        inop::writeLinkIndependent(aParameter);
        controller().publishParameterChanged(aParameter);
        myStarter->rewindToStitchCounterPattern();
        return;
    }
    // See NOTE 1.
    if (!counterActive) {
        myStarter->rewindToStitchCounterPattern();
        CInOperation::notifyChange(inop::newParameter(inop::kSewLengthControlMode, kRecording));
        const PARI::ParameterConstPtr on = inop::copyWithTemp(aParameter, true);
        inop::writeLinkIndependent(on);
        controller().publishParameterChanged(on);
    } else if (requested) {
        inop::writeLinkIndependent(inop::newParameter(inop::kSewLengthControlMode, kOff));
        controller().publishParameterChanged(
            PARI::ParameterConstPtr(new PARI::CParameter(inop::kSewLengthControlMode)));
        inop::writeLinkIndependent(aParameter);
        controller().publishParameterChanged(aParameter);
        myStarter->rewindToFirstPattern();
        controller().publishParameterChanged(inop::copyWithTemp(aParameter, false));
    } else {
        CInOperation::notifyChange(inop::newParameter(inop::kSewLengthControlMode, kReplay));
        inop::writeLinkIndependent(aParameter);
        controller().publishParameterChanged(aParameter);
        myStarter->rewindToStitchCounterPattern();
    }
}

} // namespace SWC

// NOTE 1: without length-control links in the first pattern the request works like a key. With
// the counter off, any request starts recording at the counter's pattern and shows the switch on;
// with the counter on, true switches it off (mode 0, published without a value, the switch shown
// true and then false, back at the first pattern), and false goes on to the replay.

#include "sewing_controller/SWC/operations/in/CInOpSegmentChange.h"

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

constexpr std::int32_t kStitchCounterRecording = 2;
constexpr std::int32_t kManual = 4;
constexpr std::int32_t kLmsRecording = 5;
constexpr std::int32_t kMmCounterRecording = 6;
// A pattern scaled this small in X sews no width: the key moves on at once.
constexpr double kNoWidth = 0.01;

} // namespace

void CInOpSegmentChange::execute()
{
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr) {
        return;
    }
    std::int32_t patterns = -1;
    std::int32_t segments = -1;
    std::int32_t actions = -1;
    CSWCHelper::getElementCounts(patterns, segments, actions);
    const PARI::ParameterConstPtr request = inop::newParameter(inop::kSewSegmentChange, true);
    const PARI::ParameterConstPtr modeLink = inop::link(inop::kSewLengthControlMode);
    TCSI_ASSERT_AT(modeLink.isNull() || modeLink->getId() == inop::kSewLengthControlMode, 78);
    const std::int32_t mode = inop::longOf(modeLink, 0);
    switch (mode) {
    case kStitchCounterRecording:
    case kLmsRecording:
    case kMmCounterRecording:
        CInOperation::notifyChange(request);
        return;
    case kManual:
        if (!controller().isMachineRunning() || !inop::link(inop::kSewBreakAtEnd).isNull()) {
            rewindToNextSegment();
        } else {
            forwardThenCheck(request, actions);
        }
        return;
    default:
        break;
    }
    const PARI::ParameterConstPtr scaleX = inop::link(inop::kSewScaleX);
    if (swcparam::hasValue(scaleX) && inop::doubleOf(scaleX, 0.0) <= kNoWidth) {
        rewindToNextSegment();
    } else {
        forwardThenCheck(request, actions);
    }
}

void CInOpSegmentChange::forwardThenCheck(const PARI::ParameterConstPtr& aRequest, std::int32_t aActions)
{
    CInOperation::notifyChange(aRequest);
    if (aActions == 1 || aActions == 2) {
        rewindToNextSegment();
    }
}

void CInOpSegmentChange::rewindToNextSegment()
{
    g_trace.line(TCSI::kTraceWarning, "CInOpSegmentChange::rewindToNextSegment()  testen");
    std::int32_t patterns = 0;
    std::int32_t segments = 0;
    std::int32_t actions = 0;
    CSWCHelper::getElementCounts(patterns, segments, actions);
    const std::int32_t segment = CSWCHelper::getSegmentIndex();
    const std::int32_t next = segment < segments - 1 ? segment + 1 : 0;
    CSwcCombinationStarter* starter = controller().getItsCSwcCombinationStarter();
    TCSI_ASSERT(starter != nullptr);
    starter->restartAt(CSWCHelper::getPatternIndex(), next, -1);
}

} // namespace SWC

// NOTE 1: a recording (modes 2, 5 and 6) ends its segment in the processor, which measures it. In
// manual mode the key restarts at the next segment while the machine stands, and while it runs
// where the element has a break at its end; otherwise, as in the other modes, the processor is
// asked, and a segment of one or two actions, too short to end by itself, is left at once. A
// pattern without width (X scale 0.01 or less) is left at once in the other modes.

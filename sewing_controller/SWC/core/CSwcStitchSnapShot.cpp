/*
 * Keeps one container of the combination's stitches, has the stitch processor fill it and sends it
 * over the message bus. Requests just note indices and flags; applyStretchFactor later carries out
 * the noted request through releaseSnapShot, or stretches the container it already has, and then
 * calls sendSnapShot. A release also writes the overall sizes back to the processor and tells the
 * controller whether the stitches keep within the needle bar range.
 * releaseSnapShotWithMachineRange fills the same container on demand under a temporary X range.
 * restateElementIndices turns element indices into positions within the container and carries a
 * loop count and an offset from call to call, so its results depend on the order of the calls.
 */
#include "sewing_controller/SWC/core/CSwcStitchSnapShot.h"

#include "framework/BTI/TextUtilities.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/MSBI/CMsgSewStitchSnapShot.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/SElementAddress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace SWC {

namespace {

constexpr std::uint16_t kSnapRestrictedRangeX = 162;         // SEW_RESTRICTED_RANGE_X
constexpr std::uint16_t kSnapPatternOverallLength = 327;     // SEW_PATTERN_OVERALL_LENGTH
constexpr std::uint16_t kSnapAllowedNeedleBarRange = 373;    // KVD_ALLOWED_NEEDLE_BAR_RANGE
constexpr std::uint16_t kSnapCombinationOverallLength = 552; // SEW_COMBINATION_OVERALL_LENGTH
constexpr std::uint16_t kSnapPatternOverallWidth = 553;      // SEW_PATTERN_OVERALL_WIDTH
constexpr std::uint16_t kSnapCombinationOverallWidth = 554;  // SEW_COMBINATION_OVERALL_WIDTH
constexpr std::uint16_t kSnapPatternSiblingIndex = 562;      // SEW_PATTERN_SIBLING_INDEX

// Three indices separated by two blanks.
std::string snapIndices(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    return std::to_string(pattern) + "  " + std::to_string(segment) + "  " + std::to_string(action);
}

// The format must take exactly one int; the widths used in this file fit the buffer, and snprintf
// would cut a longer text instead of overrunning it.
std::string snapFormat(const char* format, std::int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The text filled with "." to 40 characters.
std::string snapTypeColumn(const char* kind, const std::string& name)
{
    std::string column = kind + name;
    // A text of 40 characters or more is left uncut, so a long name pushes the columns to its
    // right out of line.
    if (column.size() < 40) {
        column.append(40 - column.size(), '.');
    }
    return column;
}

// A null range leaves the processor's range as it is. A refusal by the processor is just traced,
// so the callers carry on with their release either way.
void snapSetRange(USPI::IUniversalSewingProcessor& processor, const PARI::ParameterConstPtr& range)
{
    if (range.isNull()) {
        return;
    }
    const USPI::SElementAddress none;
    if (!processor.setControlLinkRange(range, &none, true, true, false)) {
        g_trace.line(TCSI::kTraceWarning, "setControlLinkRange( " + swcparam::nameOf(range->getId()) +
                                              " )  FAILED  ControlLink returns false");
    }
}

} // namespace

// The container is created once and refilled by each release, so a pointer handed out by
// releaseSnapShotWithMachineRange shows the contents of the latest release.
CSwcStitchSnapShot::CSwcStitchSnapShot(ISewingController* aController)
    : myStitchSnapShot(new MSBI::CSewCombinationStitches), myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
}

CSwcStitchSnapShot::~CSwcStitchSnapShot() = default;

bool CSwcStitchSnapShot::isCombinationMode() const
{
    return !myController->isSinglePatternMode();
}

// ---- requests --------------------------------------------------------------------------------------

void CSwcStitchSnapShot::refreshStitchSnapShot()
{
    // A negative pattern index stands for the complete snapshot, here and in the sending.
    requestSnapShot(-1, -1, -1);
}

void CSwcStitchSnapShot::refreshStitchSnapShotFrom(std::int32_t aPatternIdx)
{
    requestSnapShot(aPatternIdx, -1, -1);
}

void CSwcStitchSnapShot::requestCompleteSnapShot(bool, bool)
{
    // Both flags are ignored: the request is the same as refreshStitchSnapShot's.
    requestSnapShot(-1, -1, -1);
}

// Notes what to release; the work is done by the next applyStretchFactor that does not stretch the
// container. Requests made before then fold into one: of two partial ones the later indices
// replace the earlier, and a complete one outranks partial ones in either order.
void CSwcStitchSnapShot::requestSnapShot(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    // An unwanted request is dropped, not kept for later; one that is already pending stays as it
    // is.
    if (!myController->isSnapShotWanted()) {
        return;
    }
    if (aPatternIdx < 0) {
        myCompleteRequested = true;
    }
    // For example, a complete request followed by one for pattern 2 ends here: the index is put
    // back to -1, so the later request cannot narrow the release to pattern 2.
    if (myReleasePending && myCompletePending) {
        // The pending release stays complete.
        myRequestedPatternIdx = -1;
        return;
    }
    myRequestedPatternIdx = aPatternIdx;
    myRequestedSegmentIdx = aSegmentIdx;
    myRequestedActionIdx = aActionIdx;
    // myCompleteRequested is cleared by sendSnapShot and not by the release, so it can outlast a
    // release that changed nothing and then marks the next request as complete too.
    if (myCompleteRequested) {
        myCompletePending = true;
    }
    myReleasePending = true;
}

// Sends nothing itself. It marks the emptied container as changed, so that the next
// applyStretchFactor sends the empty snapshot, unless a pending release refills it first.
void CSwcStitchSnapShot::releaseCompleteSnapShot()
{
    myStitchSnapShot->clear();
    mySnapShotChanged = true;
    myCompletePending = true;
}

// ---- release -----------------------------------------------------------------------------------------

bool CSwcStitchSnapShot::releaseSnapShot(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    // When switched off, the container and the changed flag stay untouched. applyStretchFactor
    // does not look at the result and drops its pending request all the same.
    const CSwcConfiguration* configuration = myController->getItsCSwcConfiguration();
    if (configuration == nullptr || !configuration->getWantGetSnapShot()) {
        g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryMaster,
                       " ======> the SnapShot is switched off due to ---> MyWantGetSnapShot() == false !!!  "
                       "CSwcStitchSnapShot::releaseSnapShot(aPatternIdx = " +
                           std::to_string(aPatternIdx) + " , aSegmentIdx = " + std::to_string(aSegmentIdx) +
                           " , aActionIdx = " + std::to_string(aActionIdx) + " ) ");
        return false;
    }
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    // The null check has to come first, as the other two conditions ask the processor. In all
    // three cases the stitches of an earlier release must not stay in the container, so it is
    // emptied and marked as changed.
    if (processor == nullptr || processor->isStartInhibited() || processor->isCombinationEmpty()) {
        releaseCompleteSnapShot();
        return false;
    }
    const PARI::ParameterConstPtr allowed = PARI::CMsgPARParameterChanged::getParameter(kSnapAllowedNeedleBarRange);
    // Starts as true, so that the controller is told of a violation just when the processor
    // reports one.
    bool withinRange = true;
    // The processor reports no maximum differences (see NOTE 1): they stay 0.
    double maxDifferenceX = 0.0;
    // The result decides whether applyStretchFactor sends the container. An unchanged snapshot
    // still counts as released: the sizes below are written and the method returns true.
    mySnapShotChanged = processor->getVisualStitchSnapshot(aPatternIdx, aSegmentIdx, myStitchSnapShot.get(), allowed,
                                                           &withinRange, 0, 0);

    double patternWidth = 0.0;
    double patternLength = 0.0;
    // Negative when there is no current pattern; the pattern's width and length then stay 0, as
    // they do when the container does not hold that pattern.
    const std::int32_t current = CSWCHelper::getPatternIndex();
    MSBI::CSewCombinationStitches::PatternIterator patterns = 0;
    MSBI::CSewCombinationStitches::PatternPtr pattern;
    myStitchSnapShot->getFirstPattern(patterns);
    while (myStitchSnapShot->getNextPattern(patterns, pattern)) {
        if (current >= 0 && pattern->getPatternIndex() == current) {
            std::int32_t width = 0;
            std::int32_t height = 0;
            pattern->getExtent(width, height);
            // The container counts in integer thousandths, and dividing by 1000.0 keeps the
            // fraction: an extent of 7250 becomes 7.25.
            patternWidth = width / 1000.0;
            patternLength = height / 1000.0;
            break;
        }
    }
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;
    myStitchSnapShot->getBounds(minX, minY, maxX, maxY);
    // Widened to double before the subtraction, so that the difference of two far apart bounds
    // cannot overflow the 32-bit integer. Bounds of -4500 and 4500 give 9.0.
    double combinationWidth = (static_cast<double>(maxX) - minX) / 1000.0;
    double combinationLength = (static_cast<double>(maxY) - minY) / 1000.0;
    if (!isCombinationMode() && myController->isLengthControlModeActive()) {
        // A recording length-control mode measures the pattern's length itself.
        patternLength = 0.0;
    }
    // The loop runs over addresses because the rounding has to change the four variables
    // themselves, not copies of them.
    for (double* size : {&patternLength, &patternWidth, &combinationLength, &combinationWidth}) {
        BTI::roundToStep(*size, 0.001);
    }
    // Must follow the null check above, since writeSizes dereferences the processor without asking
    // again.
    writeSizes(static_cast<float>(patternLength), static_cast<float>(patternWidth),
               static_cast<float>(combinationLength), static_cast<float>(combinationWidth));
    myController->notifyNeedleBarRangeState(withinRange);
    myController->checkStrokeChange(&maxDifferenceX);
    return true;
}

// Precondition: a processor exists. The sizes go in as float values under their parameter ids,
// each with the same default-constructed address.
void CSwcStitchSnapShot::writeSizes(float aPatternLength, float aPatternWidth, float aCombinationLength,
                                    float aCombinationWidth)
{
    USPI::IUniversalSewingProcessor& processor = *CSWCHelper::getUniversalSewingProcessor();
    const USPI::SElementAddress none;
    const struct {
        std::uint16_t id;
        float value;
    } sizes[] = {{kSnapPatternOverallLength, aPatternLength},
                 {kSnapPatternOverallWidth, aPatternWidth},
                 {kSnapCombinationOverallLength, aCombinationLength},
                 {kSnapCombinationOverallWidth, aCombinationWidth}};
    for (const auto& size : sizes) {
        const PARI::ParameterConstPtr parameter(
            new PARI::CParameter(size.id, PARI::VariantPtr(new PARI::CVariant(size.value))));
        processor.setControlLinkValue(parameter, &none, true, true, false, 0);
    }
}

// Releases a snapshot as if the whole X range of the machine could be used: the restricted range
// is replaced for the duration of the release and then put back. In single-pattern mode the
// release covers just the current pattern. With aApply false the range in force is left alone. The
// result is null when nothing was released; otherwise it points to the container, which this
// object still owns. Nothing is sent here, but the changed flag stays as the release set it, so a
// later applyStretchFactor may send this content.
MSBI::CSewCombinationStitches* CSwcStitchSnapShot::releaseSnapShotWithMachineRange(bool aApply)
{
    const std::int32_t pattern = isCombinationMode() ? -1 : CSWCHelper::getPatternIndex();
    // Used when the machine's range cannot be read. Otherwise the two limits are added by
    // magnitude: -3.0 and 6.0 give 9.0, which the parameter below centres on 0 as -4.5 to 4.5.
    double range = 9.0;
    double machineMin = 0.0;
    double machineMax = 0.0;
    if (CSWCHelper::getMachineRangeX(machineMin, machineMax)) {
        range = std::fabs(machineMin) + std::fabs(machineMax);
    }
    const PARI::ParameterConstPtr temporary(
        new PARI::CParameter(kSnapRestrictedRangeX, PARI::VariantPtr(new PARI::CVariant(0.0f)),
                             PARI::VariantPtr(new PARI::CVariant(static_cast<float>(-range / 2.0))),
                             PARI::VariantPtr(new PARI::CVariant(static_cast<float>(range / 2.0)))));
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    // Has to be read before the temporary range is set; read afterwards, it would return the
    // temporary range and there would be nothing to restore.
    const PARI::ParameterConstPtr previous = processor != nullptr
                                                 ? processor->getControlInput(kSnapRestrictedRangeX, -1, -1, -1)
                                                 : PARI::ParameterConstPtr();
    if (aApply && processor != nullptr) {
        snapSetRange(*processor, temporary);
    }
    const bool released = releaseSnapShot(pattern, -1, -1);
    // Restored whether or not the release succeeded, under the same condition as the setting
    // above, so that the two stay paired.
    if (aApply && processor != nullptr) {
        snapSetRange(*processor, previous);
    }
    return released ? myStitchSnapShot.get() : nullptr;
}

// ---- sending -----------------------------------------------------------------------------------------

void CSwcStitchSnapShot::applyStretchFactor(std::int32_t aPatternIdx, double aFactor)
{
    // The point at which noted requests are carried out and snapshots leave for the bus. With
    // pattern 2 and a factor of 1.5, the container is stretched and sent at once if it accepts the
    // factor, and a pending release waits for a later call. If it refuses, or the pattern index is
    // negative, the pending release is done in this call.
    bool modified = false;
    std::string text;
    if (aPatternIdx < 0) {
        // Stretches nothing: the remembered factor goes back to 1.0, and the call goes on to any
        // pending release.
        myStitchSnapShot->setLastStretchFactor(1.0);
    } else if (myStitchSnapShot->applyStretchFactor(aPatternIdx, aFactor)) {
        modified = true;
        text = "modified snapshot without USP-Command-Generator";
    }
    // A release refills the container from the processor and would wipe out the stretching just
    // applied, so it is skipped after a successful one.
    if (myReleasePending && !modified) {
        releaseSnapShot(myRequestedPatternIdx, myRequestedSegmentIdx, myRequestedActionIdx);
        // Both flags are cleared whatever releaseSnapShot returned, so a release that failed is
        // not repeated until someone requests it again.
        myCompletePending = false;
        myReleasePending = false;
    }
    // The flag may also stem from an earlier call, such as releaseCompleteSnapShot, so a container
    // can be sent although no release was pending now.
    if (mySnapShotChanged || modified) {
        sendSnapShot(text, aFactor);
    }
}

void CSwcStitchSnapShot::sendSnapShot(const std::string& aText, double aFactor)
{
    // Counted before the table is traced, so that the table carries the number of the snapshot
    // being sent.
    ++mySnapShotNumber;
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut,
                   "snapshot  " + aText + "  =====>   myStitchSnapShot.myLastStretchFactor = " + traceNumber(aFactor));
    // Taken from the last noted request, even when the container was merely stretched since: -1
    // marks the message as complete, 0 or more as a delta.
    const bool complete = myRequestedPatternIdx < 0;
    // The table visits each stitch of the container and builds a text for it, which is worth doing
    // just when the trace level is on.
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        traceTable();
    }
    // Without a manager or a bus no message goes out, but the flags below are cleared as after a
    // sending, so this content is not tried again by itself.
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    if (MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr) {
        bus->sendMsg(new MSBI::CMsgSewStitchSnapShot(*myStitchSnapShot, complete));
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut,
                   complete ? " ====> sent snapshot as complete one " : " ====> sent snapshot as delta ");
    // Without this the next applyStretchFactor would send the same content again. The requested
    // indices are kept, as they mark a later stretched snapshot as complete or delta.
    mySnapShotChanged = false;
    myCompleteRequested = false;
}

void CSwcStitchSnapShot::traceTable()
{
    const std::string line(104, '=');
    std::string title;
    // Stays 0 in the title when there is no processor to ask.
    std::uint16_t id = 0;
    if (USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor()) {
        id = processor->getCombinationId();
    }
    myController->getCombinationName(title);
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut, line);
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut,
                   " Snapshot-Nr:" + std::to_string(mySnapShotNumber) + "  ObjId: " + std::to_string(id) +
                       "      Title: " + title);
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut, line);
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut,
                   " RptCnt | " + std::string(40, ' ') +
                       " | PIdx | SIdx | AIdx | accum x |  rel x  |   rel y |   xBal. |  yBal.  | inRangeX |");
    const std::string rule = "--------|-" + std::string(40, '-') +
                             "-|------|------|------|---------|---------|---------|---------|---------|----------|";
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut, rule);
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut,
                   "        | " + snapTypeColumn("C: ", myStitchSnapShot->getName()));
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    myStitchSnapShot->getStartPosition(startX, startY);
    // Running X position: it begins at the start position and adds each stitch's relative X. A
    // start of 500 with steps of 200 and -100 shows 700 and then 600. Repeat counts are printed
    // but not multiplied in, so each stitch held in the container counts once.
    std::int32_t accumulatedX = startX;
    MSBI::CSewCombinationStitches::PatternIterator patterns = 0;
    MSBI::CSewCombinationStitches::PatternPtr pattern;
    myStitchSnapShot->getFirstPattern(patterns);
    while (myStitchSnapShot->getNextPattern(patterns, pattern)) {
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut,
                       snapFormat("%6d", pattern->getRepeatCount()) + "  | " +
                           snapTypeColumn("P: ", pattern->getName()));
        MSBI::CSewPatternStitches::SegmentIterator segments = 0;
        MSBI::CSewPatternStitches::SegmentPtr segment;
        pattern->getFirstSegment(segments);
        while (pattern->getNextSegment(segments, segment)) {
            g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut,
                           snapFormat("%6d", segment->getRepeatCount()) + "  | " +
                               snapTypeColumn("S: ", segment->getName()));
            MSBI::CSewSegmentStitches::StitchIterator stitches = 0;
            // Restarts at 0 in each segment, so the printed action index is the stitch's position
            // within its segment.
            std::int32_t action = 0;
            while (const MSBI::CSewStitch* stitch = segment->getNextStitch(stitches)) {
                accumulatedX += stitch->getRelX();
                g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut,
                               snapFormat("%6d", segment->getRepeatCount()) + "  | " +
                                   snapTypeColumn(stitch->isSkip() ? ".JumpSkip" : "...Action", "") + " |" +
                                   snapFormat("%4d", pattern->getPatternIndex()) + "  |" +
                                   snapFormat("%4d", segment->getSegmentIndex()) + "  |" + snapFormat("%4d", action++) +
                                   "  | " + snapFormat("%7d", accumulatedX) + " | " +
                                   snapFormat("%7d", stitch->getRelX()) + " | " + snapFormat("%7d", stitch->getRelY()) +
                                   " | " + snapFormat("%7d", stitch->getBalanceX()) + " | " +
                                   snapFormat("%7d", stitch->getBalanceY()) + " | " +
                                   (stitch->isInRangeX() ? "   OK  " : "  NOK  "));
            }
            g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut, rule);
        }
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut, rule);
}

// ---- index conversion ----------------------------------------------------------------------------------

bool CSwcStitchSnapShot::restateElementIndices(std::int32_t& aPatternIdx, std::int32_t& aSegmentIdx,
                                               std::int32_t& aActionIdx)
{
    // Rewrites the indices in place so that they point into the container, where a segment may
    // hold the stitches of several loops one after another. The element indices start over with
    // each loop; the loop count and the offset kept between the calls make the action go on from
    // the loops before.
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                   "snapshot   ---> mySnapshotSegmentLoopCount = " + std::to_string(mySnapshotSegmentLoopCount) +
                       "  methoden start........CSwcStitchSnapShot::restateElementIndices( " +
                       snapIndices(aPatternIdx, aSegmentIdx, aActionIdx) + " )");
    // The count and the offset hold just while consecutive calls stay in one segment. Another
    // pattern or segment, or a negative index, starts the counting afresh.
    const bool sameSegment = aPatternIdx >= 0 && aSegmentIdx >= 0 && aActionIdx >= 0 &&
                             aPatternIdx == myLastRestatedPatternIdx && aSegmentIdx == myLastRestatedSegmentIdx;
    if (!sameSegment) {
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                       "snapshot  stand mySnapshotSegmentLoopCount = " + std::to_string(mySnapshotSegmentLoopCount) +
                           "  wird hier genullt.....CSwcStitchSnapShot::restateElementIndices( " +
                           snapIndices(aPatternIdx, aSegmentIdx, aActionIdx) + " )");
        mySnapshotSegmentLoopCount = 0;
        myActionOffset = 0;
    }
    std::int32_t patterns = -1;
    std::int32_t segments = -1;
    std::int32_t actions = -1;
    CSWCHelper::getElementCounts(patterns, segments, actions);
    // One pass over the segment is taken as last + 1 actions: an action count of 6 gives last = 4
    // and a pass of 5.
    std::int32_t last = actions - 2;
    if (USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor()) {
        // When the pattern has a sibling index, the stitch count below is looked up in segment 0,
        // and segment 0 is also what the caller gets back.
        if (swcparam::hasValue(processor->getControlInput(kSnapPatternSiblingIndex, aPatternIdx, -1, -1))) {
            aSegmentIdx = 0;
        }
    }
    // A negative action index is left as it is; the pattern and segment indices are still
    // remembered at the end.
    if (aActionIdx >= 0) {
        const std::int32_t loops = mySnapshotSegmentLoopCount;
        // A container that is not stretchable is looked up under pattern 0, whatever the caller's
        // pattern index is.
        const std::int32_t entryPattern = myStitchSnapShot->isStretchable() ? aPatternIdx : 0;
        std::int32_t maxIdx =
            static_cast<std::int16_t>(myStitchSnapShot->getSegmentStitchCount(entryPattern, aSegmentIdx));
        if (maxIdx < 3) {
            g_trace.lineIn(
                TCSI::kTraceInfo, TCSI::kCategoryMaster,
                "snapshot   maxSnapshotIdx = " + std::to_string(maxIdx) +
                    "    CSwcStitchSnapShot::restateElementIndices( aPatternIdx = " + std::to_string(aPatternIdx) +
                    " aSegmentIdx = " + std::to_string(aSegmentIdx) + " aActionIdx = " + std::to_string(aActionIdx));
            maxIdx = 0;
        } else {
            // A segment of 10 stitches gives 7, and the limit at the end then lets the action
            // reach 8. Fewer than 3 stitches give 0 and a limit of 1.
            maxIdx -= 3;
        }
        // The segment loops once more: the action counts on from the loops already sewn.
        const auto nextLoop = [&] {
            // The offset uses the loop count from before this increment. With last = 4 the first
            // call gives an offset of 0, so action 0 stays 0 and the following action 4 becomes 3.
            // The second call gives 5, so action 0 becomes 4 and the next action 1 becomes 5: the
            // positions run on without a gap.
            ++mySnapshotSegmentLoopCount;
            myActionOffset = loops * (last + 1);
            aActionIdx += myActionOffset;
            if (aActionIdx > 0) {
                --aActionIdx;
            }
        };
        const auto lastAction = [&] {
            // Used when the container holds no more than a single pass: with last = 4 and maxIdx =
            // 4, action 0 becomes 4. The loop count is not advanced.
            aActionIdx = last;
            myActionOffset = 0;
        };
        if (aActionIdx > 0) {
            // With an action count of 2, index 1 is itself the start of a new pass. In a segment
            // of 8 stitches, three calls in a row with action 1 give 0, 1 and 2.
            if (aActionIdx == 1 && last == 0) {
                if (maxIdx > last) {
                    nextLoop();
                } else {
                    lastAction();
                }
            } else {
                // Within a pass the offset of the loops before is added and one taken off: action
                // 3 with an offset of 5 becomes 7.
                aActionIdx += myActionOffset;
                if (aActionIdx > 0) {
                    --aActionIdx;
                }
            }
        } else {
            if (!isCombinationMode()) {
                CSWCHelper::getElementCounts(patterns, segments, actions);
                last = actions - 2;
            }
            // More stitches in the container than one pass needs mean that it shows further loops
            // to count into.
            if (maxIdx > last) {
                nextLoop();
            } else {
                lastAction();
            }
        }
        // The lower bound is applied last, so a negative last or offset still ends at 0.
        aActionIdx = std::max(std::min(aActionIdx, maxIdx + 1), 0);
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                   "snapshot   <--- mySnapshotSegmentLoopCount = " + std::to_string(mySnapshotSegmentLoopCount) +
                       "  methoden ende.........CSwcStitchSnapShot::restateElementIndices( " +
                       snapIndices(aPatternIdx, aSegmentIdx, aActionIdx) + " )");
    // Remembered after the restating: where the sibling case set the segment to 0, the next call's
    // segment index is compared with that 0.
    myLastRestatedPatternIdx = aPatternIdx;
    myLastRestatedSegmentIdx = aSegmentIdx;
    // The result lies in the reference parameters; the return value is false on each path.
    return false;
}

} // namespace SWC

// NOTE 1: the processor's snapshot operation fills the container and the within-range flag but
// reports no maximum X and Y differences, so the difference handed to the controller's stroke check
// is always 0 and never asks for a recalculation from here.

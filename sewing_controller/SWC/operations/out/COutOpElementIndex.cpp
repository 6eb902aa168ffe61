#include "sewing_controller/SWC/operations/out/COutOpElementIndex.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcElementIndexInternals.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <string>

namespace SWC {

namespace {

// The indices whose titles were published last, and the segment index seen with the last action
// index 0; -1 for none.
struct SElementIndexMemory {
    std::int32_t combination = -1;
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t segmentAtActionStart = -1;
};

SElementIndexMemory g_elementIndexMemory;

constexpr std::int32_t kMaxRepetitions = 10000;

PARI::VariantPtr longVariant(std::int32_t aValue)
{
    return PARI::VariantPtr(new PARI::CVariant(aValue));
}

// The sibling index's value when the pattern has sibling segments to follow: the link holds a
// value and the pattern is not zoomed.
bool siblingToFollow(PARI::ParameterConstPtr& aSibling)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return false;
    }
    aSibling = processor->getControlInput(outid::kSewPatternSiblingIndex, -1, -1, -1);
    return swcparam::hasValue(aSibling) &&
           !swcparam::hasValue(processor->getControlInput(outid::kSewZoomX, -1, -1, -1));
}

} // namespace

namespace elementindex {

void resetProcessWideIndices()
{
    g_elementIndexMemory = SElementIndexMemory();
}

} // namespace elementindex

void COutOpElementIndex::publishTitles(std::int32_t aId)
{
    const PARI::ParameterConstPtr index = readStateOutput(aId);
    if (!swcparam::hasValue(index)) {
        return;
    }
    const std::int32_t value = swcparam::valueOf(index)->getLong();
    std::int32_t* last = nullptr;
    std::uint16_t titleId = 0;
    void (ISewingController::*getTitle)(std::string&) = nullptr;
    if (aId == outid::kSewElementCombinationIndex) {
        last = &g_elementIndexMemory.combination;
        titleId = outid::kSewElementCombTitle;
        getTitle = &ISewingController::getCombinationName;
    } else if (aId == outid::kSewElementPatternIndex) {
        last = &g_elementIndexMemory.pattern;
        titleId = outid::kSewElementPattTitle;
        getTitle = &ISewingController::getCurrentPatternName;
    } else if (aId == outid::kSewElementSegmentIndex) {
        last = &g_elementIndexMemory.segment;
        titleId = outid::kSewElementSegmTitle;
        getTitle = &ISewingController::getCurrentSegmentName;
    } else {
        return;
    }
    if (value == *last) {
        return;
    }
    *last = value;
    std::string title = "unknown";
    (controller().*getTitle)(title);
    publishParameter(
        PARI::ParameterConstPtr(new PARI::CParameter(titleId, PARI::VariantPtr(new PARI::CVariant(title)))));
}

void COutOpElementIndex::followIndex(std::int32_t aId, const PARI::ParameterConstPtr& aReported)
{
    if (aId == outid::kSewElementSegmentIndex) {
        mySegmentRepetitions = 0;
    } else if (aId == outid::kSewElementActionIndex) {
        const std::int32_t action = swcparam::hasValue(aReported) ? swcparam::valueOf(aReported)->getLong() : -1;
        if (action == 0) {
            ++mySegmentRepetitions;
        }
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut,
                       " ===========> SEW_ELEMENT_ACTION_INDEX = " + std::to_string(action));
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryOut,
                       " =====> SEW_SEGMENT_CURRENT_REPETITION = " + std::to_string(mySegmentRepetitions));
    }
    publishParameter(PARI::ParameterConstPtr(new PARI::CParameter(outid::kSewSegmentCurrentRepetition,
                                                                  longVariant(mySegmentRepetitions), longVariant(0),
                                                                  longVariant(kMaxRepetitions))));

    const PARI::VariantConstPtr reportedMin = aReported->getMinValue();
    const PARI::VariantConstPtr reportedMax = aReported->getMaxValue();
    std::int32_t value = swcparam::hasValue(aReported) ? swcparam::valueOf(aReported)->getLong() : -1;
    std::int32_t min = swcparam::hasLimit(reportedMin) ? reportedMin->getLong() : 0;
    std::int32_t max = swcparam::hasLimit(reportedMax) ? reportedMax->getLong() : 0;
    if (value >= 0 && min < 0) {
        min = 0;
    }
    if (aId == outid::kSewElementActionIndex && value == 0) {
        const PARI::ParameterConstPtr segment = readStateOutput(outid::kSewElementSegmentIndex);
        if (swcparam::hasValue(segment)) {
            const std::int32_t segmentIdx = swcparam::valueOf(segment)->getLong();
            if (segmentIdx == g_elementIndexMemory.segmentAtActionStart) {
                value = max; // the segment has been run through once more
            }
            g_elementIndexMemory.segmentAtActionStart = segmentIdx;
        }
    }
    if (aId == outid::kSewElementSegmentIndex) {
        PARI::ParameterConstPtr sibling;
        if (siblingToFollow(sibling)) {
            std::int32_t patterns = -1;
            std::int32_t segments = -1;
            std::int32_t actions = -1;
            CSWCHelper::getElementCounts(patterns, segments, actions);
            const PARI::VariantConstPtr siblingMax = sibling->getMaxValue();
            if (swcparam::hasLimit(siblingMax) && segments == siblingMax->getLong() + 1) {
                min = 0;
                max = 0;
            }
        }
        const PARI::ParameterConstPtr mirror = readControlLink(outid::kSewPatternMirrorVertical);
        if (swcparam::hasValue(mirror) && swcparam::valueOf(mirror)->getBool()) {
            const PARI::ParameterConstPtr again = readStateOutput(aId);
            TCSI_ASSERT(!again.isNull() && again->getId() == aId);
            if (swcparam::hasValue(again)) {
                value = swcparam::valueOf(again)->getLong();
            }
            if (swcparam::hasLimit(again->getMinValue())) {
                min = again->getMinValue()->getLong();
            }
            if (swcparam::hasLimit(again->getMaxValue())) {
                max = again->getMaxValue()->getLong();
            }
            if (value >= 0) {
                value = max - value; // the segments count backwards
            }
        }
    }
    setParameter(PARI::ParameterConstPtr(
        new PARI::CParameter(static_cast<std::uint16_t>(aId), longVariant(value), longVariant(min), longVariant(max))));
}

void COutOpElementIndex::jumpToSibling()
{
    PARI::ParameterConstPtr sibling;
    if (!siblingToFollow(sibling)) {
        return;
    }
    const std::int32_t siblingIdx = swcparam::valueOf(sibling)->getLong();
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    CSWCHelper::getElementIndices(pattern, segment, action);
    if (segment < siblingIdx) {
        controller().rewindProcessor(pattern, siblingIdx, -1);
    } else if (segment > siblingIdx) {
        std::int32_t targetSegment = siblingIdx;
        if (!controller().isSinglePatternMode()) {
            std::int32_t patterns = -1;
            std::int32_t segments = -1;
            std::int32_t actions = -1;
            CSWCHelper::getElementCounts(patterns, segments, actions);
            pattern = pattern == patterns - 1 ? 0 : pattern + 1;
            targetSegment = 0;
        }
        controller().rewindProcessor(pattern, targetSegment, -1);
    }
}

void COutOpElementIndex::onSOChangeValue(std::int32_t aId)
{
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr) {
        return;
    }
    const PARI::ParameterConstPtr reported = readStateOutput(aId);
    publishTitles(aId);
    if (!reported.isNull()) {
        TCSI_ASSERT(reported->getId() == aId);
        followIndex(aId, reported);
    }
    if (!getParameter().isNull()) {
        publishCurrentParameter(aId);
    }
    controller().publishElementPointerIndex();
    if (aId == outid::kSewElementSegmentIndex) {
        jumpToSibling();
    }
    if (!controller().isMachineRunning()) {
        updateStitch(-1, -1, false);
    }
}

void COutOpElementIndex::onSOEnterScope(std::int32_t aId)
{
    COutOperation::onCLEnterScope(aId);
}

} // namespace SWC

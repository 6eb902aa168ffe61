// The command iterator's walk through the element tree: the step to the next element
// (repetitions, mirrored sewing order, a single pattern sewn endlessly, pattern sequences), the
// break value at the current action, the position tests the creator asks, and the rewind.
#include "stitch_processor/USP/processor/CProcessorCommandIterator.h"

#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/processor/IErrorHandler.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/elements/IRepeatCondition.h"
#include "stitch_processor/USP/processor/ProcessorValues.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"

#include <string>
#include <vector>

namespace USP {

namespace {

constexpr std::int32_t kWarningRewindIncomplete = 6;
// Pattern types of a sequence: passed over, ends the run with a break, marks a restart.
constexpr std::int32_t kSequencePassed = 31;
constexpr std::int32_t kSequenceBreak = 32;
constexpr std::int32_t kSequenceMark = 35;
// How many segments a finished segment of repeat count 1 lets the walk pass over.
constexpr std::int32_t kSegmentSkipLimit = 10;

// SEW_PATTERN_TYPE of the pattern; false when it has none with a value.
bool patternTypeOf(const AElement* pattern, std::int32_t& type)
{
    // Callers hand over getPattern() or a child handle unchecked, so a null pattern counts as one
    // without a type.
    return pattern != nullptr && processorvalues::readLong(pattern->getProperty(ParamId::SEW_PATTERN_TYPE), type);
}

bool isLevel(const AElement* element, std::int32_t level)
{
    return element != nullptr && element->getType() == level;
}

// A missing or non-scalar value is not zero here, so computeBreakAtEnd() does not mistake an
// absent limit for a limit of 0.
bool variantIsZero(const PARI::VariantConstPtr& value)
{
    return !value.isNull() && value->isScalar() && value->getLong() == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Position

void CProcessor::CCommandIterator::getPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action)
{
    pattern = myElementPointer.getPatternNumber();
    segment = myElementPointer.getSegmentNumber();
    action = myElementPointer.getActionNumber();
}

// False while no action is addressed. In a segment of 5 actions, action 4 is the last one. If
// finalizeAware is set and SEW_FINALIZE_PATTERN reads 0, the allowance grows to 2 and action 3
// already counts as last.
bool CProcessor::CCommandIterator::isAtLastAction(bool finalizeAware)
{
    const std::int32_t action = myElementPointer.getActionNumber();
    const AElement* segment = myElementPointer.getSegment();
    if (action < 0 || segment == nullptr) {
        return false;
    }
    std::int32_t last = 1;
    if (finalizeAware) {
        const AElement* pattern = myElementPointer.getPattern();
        const PARI::ParameterPtr finalize =
            pattern == nullptr ? PARI::ParameterPtr() : pattern->getProperty(ParamId::SEW_FINALIZE_PATTERN);
        std::int32_t value = 1;
        if (processorvalues::readLong(finalize, value) && value == 0) {
            last = 2;
        }
    }
    // Compared unsigned: a segment shorter than the allowance has no last action.
    return static_cast<std::uint32_t>(action) >= static_cast<std::uint32_t>(segment->getChildCount() - last);
}

bool CProcessor::CCommandIterator::isAtLastPattern()
{
    const std::int32_t pattern = myElementPointer.getPatternNumber();
    // The pattern test comes before getRoot() is dereferenced; keep this order when adding
    // conditions.
    return pattern >= 0 && myElementPointer.getPattern() != nullptr &&
           pattern == myElementPointer.getRoot()->getChildCount() - 1;
}

// A vertically mirrored pattern is sewn from its highest segment index down. With 4 segments its
// first segment is number 3, otherwise it is number 0.
bool CProcessor::CCommandIterator::isAtFirstSegment()
{
    const std::int32_t segment = myElementPointer.getSegmentNumber();
    AElement* pattern = myElementPointer.getPattern();
    if (segment < 0 || pattern == nullptr) {
        return false;
    }
    return pattern->isMirroredVertical(true) ? segment == pattern->getChildCount() - 1 : segment == 0;
}

// The counterpart of isAtFirstSegment(): with 4 segments the last one is number 0 when mirrored,
// otherwise number 3. With flag false, a pattern whose sibling index can be read reports each
// addressed segment as its last.
bool CProcessor::CCommandIterator::isAtLastSegment(bool flag)
{
    const std::int32_t segment = myElementPointer.getSegmentNumber();
    AElement* pattern = myElementPointer.getPattern();
    if (segment < 0 || pattern == nullptr) {
        return false;
    }
    if (pattern->isMirroredVertical(false) ? segment == 0 : segment == pattern->getChildCount() - 1) {
        return true;
    }
    // Only whether the sibling index can be read matters; its value is dropped.
    std::int32_t sibling = 0;
    return !flag &&
           processorvalues::readLong(pattern->AElement::getControlInput(ParamId::SEW_PATTERN_SIBLING_INDEX), sibling);
}

// While this holds, the walk ignores repetitions and pattern sequences and just runs through the
// tree in sewing order, and rewind() goes straight to the position it was given.
bool CProcessor::CCommandIterator::isWalkStopped()
{
    return myCommandCreator.getWalkMode() == 1 || myProcessor->isInSnapshotMode();
}

// ---------------------------------------------------------------------------------------------
// The step

AElement* CProcessor::CCommandIterator::stepToNextElement(bool aSilent)
{
    // The look ahead must run before the step and on a copy, because reachesBreakPattern() moves
    // the pointer it gets. The raised value is read later by computeBreakAtEnd(). Force is false,
    // so raising it again while it is already 1 sends no further notice.
    if (!aSilent) {
        CElementPointer ahead(myElementPointer);
        if (reachesBreakPattern(ahead)) {
            const PARI::ParameterPtr raise(new PARI::CParameter(ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END,
                                                                PARI::VariantPtr(new PARI::CVariant(std::int32_t(1)))));
            myProcessor->setControlLinkValue(raise, true, true, false, PARI::CParameter::eTemporaryLayer);
        }
    }
    // Without an addressed action isAtLastAction() is false, so this branch also makes the way
    // down from combination to pattern to segment to action, one level per step. A mirrored
    // element is entered at its last child. An empty pointer starts at the root.
    if (!isAtLastAction(false)) {
        AElement* element = myElementPointer.getElement();
        if (element == nullptr) {
            myElementPointer.toRoot();
        } else if (element->getType() == AElement::eAction) {
            myElementPointer.next();
        } else if (element->isMirroredVertical(false)) {
            myElementPointer.toLastChild();
        } else {
            myElementPointer.toFirstChild();
        }
    } else {
        climbFromSegment(aSilent);
    }

    AElement* element = myElementPointer.getElement();
    // A step can land on a pattern that is only a sequence marker of type 31 or 35. It is replaced
    // at once by the pattern to go on with, so the caller does not get the marker as the next
    // element while another pattern can be found.
    if (isLevel(element, AElement::ePattern) && element->hasProperty(ParamId::SEW_PATTERN_TYPE) && !isWalkStopped()) {
        std::int32_t pattern = -1;
        std::int32_t segment = -1;
        std::int32_t action = -1;
        if (getSequenceJumpTarget(pattern, segment, action)) {
            element = myElementPointer.pointTo(pattern < 0 ? 0 : pattern, segment, action);
        }
        if (element == nullptr) {
            element = myElementPointer.pointTo(-1, -1, -1);
        }
    }
    // An invalidated pointer has no element, and the next call then begins again at the root.
    if (element == nullptr) {
        myElementPointer.invalidate();
    }
    return element;
}

void CProcessor::CCommandIterator::climbFromSegment(bool aSilent)
{
    const bool combinationMode = myProcessor->isCombinationMode();
    std::vector<AElement*> finished;
    // Collected before the climb, since the pointer leaves these elements in the loop below and
    // the last-segment and last-repetition tests refer to the old position.
    if (!aSilent) {
        AElement* segment = myElementPointer.getSegment();
        AElement* pattern = myElementPointer.getPattern();
        finished.push_back(segment);
        // The segment needs no null test: this method is entered only after isAtLastAction(false)
        // was true, which requires a segment. The same order, segment, pattern, combination, is
        // used for the notices at the end.
        if (isAtLastSegment(false) && segment->isInLastRepetition()) {
            finished.push_back(pattern);
            if (combinationMode && isLastPatternBeforeMark() && pattern->isInLastRepetition()) {
                finished.push_back(myElementPointer.getRoot());
            }
        }
    }
    // Each round goes one level up. A break leaves the pointer either on the parent itself, whose
    // children are then walked again, or on a sibling to be entered next. Running out of parents
    // ends the walk.
    for (AElement* p = myElementPointer.toParent(); p != nullptr; p = myElementPointer.toParent()) {
        if (!aSilent) {
            p->notifyLeave();
        }
        if (!isWalkStopped()) {
            const bool isPattern = p->getType() == AElement::ePattern;
            if (p->hasRepeatCondition() && p->needsAnotherRepetition()) {
                // In combination mode a pattern that wants another repetition does not hold the
                // walk; the sequence moves on to the next pattern.
                if (!(isPattern && combinationMode)) {
                    break;
                }
            } else if (isPattern && !combinationMode) {
                // A single pattern is sewn again and again from its origin.
                break;
            }
            // Reached only when the element is not walked again from here, so the accumulated feed
            // does not carry over into what follows.
            myCommandCreator.setAccumulatedFFY(0.0);
            if (isPattern && combinationMode && stepInPatternSequence(myElementPointer, true)) {
                break;
            }
        }
        AElement* parent = p->getParent();
        // Children of a mirrored parent are sewn backwards, so the next one in sewing order is the
        // previous sibling.
        if (parent != nullptr && parent->isMirroredVertical(false)) {
            if (myElementPointer.toPreviousSibling() != nullptr) {
                break;
            }
        } else if (aSilent) {
            if (myElementPointer.toNextSibling() != nullptr) {
                break;
            }
        } else if (combinationMode && p->getType() == AElement::eSegment && [&] {
                       std::int32_t count = 0;
                       return processorvalues::readLong(p->getProperty(ParamId::SEW_SEGMENT_REPEAT_COUNT), count) &&
                              count == 1;
                   }()) {
            for (std::int32_t moved = 0; moved < kSegmentSkipLimit && myElementPointer.toNextSibling() != nullptr;
                 ++moved) {
            }
        } else if (myElementPointer.toNextSibling() != nullptr) {
            break;
        }
    }
    // Told only after the new position is fixed, so that a notice cannot influence the repetition
    // decisions made in the climb.
    for (AElement* element : finished) {
        element->notifyPassCompleted();
    }
}

// ---------------------------------------------------------------------------------------------
// Pattern sequences

bool CProcessor::CCommandIterator::isLastPatternBeforeMark()
{
    const AElement* root = myElementPointer.getRoot();
    const std::int32_t pattern = myElementPointer.getPatternNumber();
    if (root == nullptr || pattern < 0) {
        return false;
    }
    // Examples, by the types after the current pattern: 31, 31, 35 gives true at the mark; 31 up
    // to the end gives true; 31, 32 gives false, as does a pattern without a type. For the last
    // pattern the loop does not run and the answer is true.
    for (std::int32_t index = pattern + 1; index < root->getChildCount(); ++index) {
        std::int32_t type = 0;
        if (!patternTypeOf(root->getChild(index).get(), type) || (type != kSequencePassed && type != kSequenceMark)) {
            return false;
        }
        if (type == kSequenceMark) {
            return true;
        }
    }
    return true;
}

bool CProcessor::CCommandIterator::findPrecedingSequenceMark(CElementPointer& pointer)
{
    CElementPointer copy(pointer);
    // The search begins at the previous pattern, so a mark under the pointer itself is not found.
    // The caller's pointer changes only when a mark was found.
    while (copy.toPreviousPattern() != nullptr) {
        std::int32_t type = 0;
        if (patternTypeOf(copy.getPattern(), type) && type == kSequenceMark) {
            pointer = copy;
            return true;
        }
    }
    return false;
}

// Works on a copy and writes the pointer only on success. With the types 5, 35, 5, 31, 35 and the
// pointer on pattern 2, it passes over 3, meets the mark 4, goes back to the mark 1 and ends on
// pattern 2 again.
bool CProcessor::CCommandIterator::stepInPatternSequence(CElementPointer& pointer, bool wrap)
{
    CElementPointer copy(pointer);
    const std::int32_t current = copy.getPatternNumber();
    const auto restartFromMark = [this, &copy] {
        if (findPrecedingSequenceMark(copy)) {
            copy.toNextPattern();
        } else {
            copy.pointTo(0, -1, -1);
        }
    };
    // There is no pattern after the last one. The copy is first put back on the current pattern
    // because the search for a mark runs backwards from a valid position.
    if (copy.pointTo(current + 1, -1, -1) == nullptr) {
        copy.pointTo(current, -1, -1);
        restartFromMark();
    }
    std::int32_t start = pointer.getPatternNumber();
    const AElement* root = copy.getRoot();
    // Every restart moves the start to an earlier pattern; the bound only guards stored data.
    std::int32_t budget = root == nullptr ? 0 : 4 * (root->getChildCount() + 1);
    // Coming round to the start pattern means that a whole sequence was searched without a pattern
    // to stop on.
    while (copy.getElement() != nullptr && copy.getPatternNumber() != start && budget-- > 0) {
        std::int32_t type = 0;
        // Types 33 and 34 lie inside the range but are not sequence types here; they end the
        // search like a pattern without a type.
        if (!patternTypeOf(copy.getPattern(), type) || type < kSequencePassed || type == 33 || type == 34 ||
            type > kSequenceMark) {
            break;
        }
        bool restart = type == kSequenceMark;
        if (type == kSequencePassed || type == kSequenceBreak) {
            // Without wrap the caller wants to see the passed and break patterns one by one, so
            // the step ends on them. Marks are still followed.
            if (!wrap) {
                break;
            }
            if (copy.toNextPattern() == nullptr) {
                restart = true;
            }
        }
        if (restart) {
            start = copy.getPatternNumber();
            restartFromMark();
        }
    }
    if (copy.getElement() == nullptr) {
        return false;
    }
    pointer.pointTo(copy.getPatternNumber(), copy.getSegmentNumber(), copy.getActionNumber());
    return true;
}

bool CProcessor::CCommandIterator::reachesBreakPattern(CElementPointer& pointer)
{
    if (!CProcessor::isPatternBreakEnabled()) {
        return false;
    }
    const AElement* root = pointer.getRoot();
    // With the types 5, 31, 32 and the pointer on pattern 0, the first step lands on 31 and goes
    // on, the second lands on 32 and gives true. A pattern of another type in between gives false,
    // because sewing continues there before a break.
    for (std::int32_t budget = root == nullptr ? 0 : root->getChildCount(); budget > 0; --budget) {
        if (!stepInPatternSequence(pointer, false)) {
            return false;
        }
        std::int32_t type = 0;
        if (!patternTypeOf(pointer.getPattern(), type)) {
            return false;
        }
        if (type == kSequenceBreak) {
            return true;
        }
        if (type != kSequencePassed || pointer.getPatternNumber() == root->getChildCount() - 1) {
            return false;
        }
    }
    return false;
}

// Only types 31 and 35 ask for a jump. The target is a whole pattern, so segment and action stay
// -1.
bool CProcessor::CCommandIterator::getSequenceJumpTarget(std::int32_t& pattern, std::int32_t& segment,
                                                         std::int32_t& action)
{
    pattern = -1;
    segment = -1;
    action = -1;
    std::int32_t type = 0;
    if (!patternTypeOf(myElementPointer.getPattern(), type) || (type != kSequencePassed && type != kSequenceMark)) {
        return false;
    }
    CElementPointer copy(myElementPointer);
    // If nothing is found the copy is unchanged, and the target is the current pattern itself.
    stepInPatternSequence(copy, true);
    pattern = copy.getPatternNumber();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The break value

std::int32_t CProcessor::CCommandIterator::computeBreakAtEnd()
{
    AElement* action = myElementPointer.getAction();
    AElement* segment = myElementPointer.getSegment();
    AElement* pattern = myElementPointer.getPattern();
    AElement* combination = myElementPointer.getRoot();
    // The most specific setting wins: the action's own value, then the pattern's at its end, then
    // the segment's at its last action, and finally the repetition state. From here on segment,
    // pattern and combination are used without a null test.
    if (myElementPointer.getActionNumber() < 0 || action == nullptr) {
        return 0;
    }
    std::int32_t value = 0;
    if (action->hasProperty(ParamId::SEW_BREAK_AT_END)) {
        processorvalues::readLong(action->getProperty(ParamId::SEW_BREAK_AT_END), value);
        return value;
    }
    const bool endOfPattern = isEndOfPattern();
    if (pattern->hasProperty(ParamId::SEW_BREAK_AT_END) && endOfPattern) {
        processorvalues::readLong(pattern->getProperty(ParamId::SEW_BREAK_AT_END), value);
        return value;
    }
    // Now the default for a break that is due; the segment may replace it. If the pattern repeats,
    // the value is not returned yet but kept for the decisions below.
    value = 1;
    if (segment->hasProperty(ParamId::SEW_BREAK_AT_END) && isAtLastAction(false)) {
        processorvalues::readLong(segment->getProperty(ParamId::SEW_BREAK_AT_END), value);
        const OperandPtr repeat = pattern->AElement::getControlInput(ParamId::SEW_PATTERN_REPEAT_COUNT);
        const PARI::ParameterPtr count = repeat.isNull() ? PARI::ParameterPtr() : repeat->getParameter();
        // A repeat count whose value, minimum and maximum are all 0 is fixed at no repetition, so
        // the segment's break applies although the pattern has a repeat condition.
        const bool notRepeated = !count.isNull() &&
                                 variantIsZero(count->getValue(PARI::CParameter::eTemporaryLayer, true)) &&
                                 variantIsZero(count->getMinValue()) && variantIsZero(count->getMaxValue());
        if (!pattern->hasRepeatCondition() || notRepeated) {
            return value;
        }
    }
    std::int32_t temporaryBreak = 0;
    const bool temporaryBreakSet =
        processorvalues::readLong(myProcessor->findControlInputOperand(ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END),
                                  temporaryBreak) &&
        temporaryBreak != 0;
    if (myProcessor->isCombinationMode()) {
        // The run ends only when combination, pattern and segment are all in their last repetition
        // at the end of the sequence. The break is then 1, whatever the segment asked for.
        if (combination->hasRepeatCondition() && combination->isInLastRepetition() && endOfPattern &&
            isLastPatternBeforeMark() && pattern->isInLastRepetition() && segment->isInLastRepetition()) {
            return 1;
        }
        return temporaryBreakSet && endOfPattern ? 1 : 0;
    }
    if (!endOfPattern) {
        return 0;
    }
    if (segment->hasRepeatCondition()) {
        if (!segment->isInLastRepetition()) {
            return 0;
        }
        // This query changes state: it marks the segment's repetition as finished, so it must not
        // be called just to look. The temporary break is not consulted for a segment with a repeat
        // condition.
        segment->getMyRepeatCondition()->setFinished(true);
        return pattern->hasRepeatCondition() && pattern->isInLastRepetition() ? value : 0;
    }
    if (pattern->hasRepeatCondition() && pattern->isInLastRepetition()) {
        return value;
    }
    return temporaryBreakSet ? value : 0;
}

// ---------------------------------------------------------------------------------------------
// Rewind

bool CProcessor::CCommandIterator::rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action, bool silent)
{
    const CElementPointer old(myElementPointer);
    // The stitch count restarts only for a rewind to a pattern or the combination; one to a
    // segment or action keeps it.
    if (segment < 0 && action < 0) {
        myStitchCounter = -1;
    }
    myProcessor->clearPendingCommand();
    AElement* element = nullptr;
    // The return to the last mark needs all of these: a rewind that is not silent, a pattern
    // already addressed, a running walk, combination mode and the pattern number -1. In the other
    // cases the given position is taken literally.
    if (silent || old.getPatternNumber() < 0 || isWalkStopped() || !myProcessor->isCombinationMode() || pattern != -1) {
        element = myElementPointer.pointTo(pattern, segment, action);
    } else {
        // Back to the start of the current sequence.
        element = findPrecedingSequenceMark(myElementPointer) ? myElementPointer.getElement()
                                                              : myElementPointer.pointTo(-1, -1, -1);
        if (AElement* root = myElementPointer.getRoot(); root != nullptr) {
            root->restartRepetition();
        }
    }
    if (element == nullptr) {
        return false;
    }
    if (!silent) {
        // Observers learn of the new scope before the repetition state is updated, and both happen
        // only in a rewind that is not silent.
        myProcessor->transitScope(old, myElementPointer);
        AElement* root = myElementPointer.getRoot();
        if (!root->updateRepetitionState(true, false)) {
            std::string path;
            element->buildTitlePath(path);
            if (IErrorHandler* handler = myProcessor->getErrorHandler(); handler != nullptr) {
                handler->onWarning(kWarningRewindIncomplete, ("CProcessor::rewind()   " + path).c_str());
            }
        }
    }
    float lower = 0.0f;
    float upper = 0.0f;
    myProcessor->getSewableRangeX(lower, upper);
    // Done for silent rewinds too. The reset comes first, then the range, then the elements from
    // the target up to the root, so the creator is set up anew for the whole path.
    myCommandCreator.reset(myProcessor->isCombinationMode());
    myCommandCreator.setXRange(lower, upper);
    for (AElement* at = element; at != nullptr; at = at->getParent()) {
        myCommandCreator.setElement(at, this);
    }
    return true;
}

} // namespace USP

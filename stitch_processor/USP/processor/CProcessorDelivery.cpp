// The processor's command delivery: the next command fitted into the machine's feed ranges, the
// command update after a parameter change, the look-ahead and history lists, the skip-stitch rule,
// and the compilation of short combinations (tie-up, securing and utility stitches) into command
// lists.
#include "stitch_processor/USP/processor/CProcessor.h"

#include "stitch_processor/USP/commands/CCommandCreator.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/processor/CProcessorCommandIterator.h"
#include "stitch_processor/USP/processor/ProcessorValues.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USP/elements/WalkBounds.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace USP {

namespace {

constexpr std::int32_t kErrorCannotSecure = 55;
constexpr std::int32_t kMoveDualLayered = USPI::IUspDualLayeredCommand::eMoveDualLayered;
constexpr std::int32_t kSewDualLayered = USPI::IUspDualLayeredCommand::eSewDualLayered;
using walkbounds::kMaxWalkCommands;

// One axis of the range fitting: the command's feed on it, the range input and the tolerance.
struct FeedAxis {
    std::uint16_t rangeId;
    double tolerance;
    double (CCommand::*get)() const;
    void (CCommand::*set)(double);
};

constexpr FeedAxis kFeedAxes[] = {
    {ParamId::SEW_MACHINE_RANGE_FFX, 0.01, &CCommand::getMyFFX, &CCommand::setMyFFX},
    {ParamId::SEW_MACHINE_RANGE_Y, 0.05, &CCommand::getMyFFY, &CCommand::setMyFFY},
};

// The walk's end flags of one step.
struct WalkFlags {
    bool lastPattern = false;
    bool lastAction = false;
    bool endOfPattern = false;
};

// A private walk over the combination in history mode, positioned at (pattern, segment, action).
std::unique_ptr<CProcessor::CCommandIterator> makeHistoryWalk(CProcessor& processor, AElement* combination)
{
    auto walk = std::make_unique<CProcessor::CCommandIterator>();
    walk->setProcessor(&processor);
    walk->getCommandCreator().setWalkMode(1);
    walk->getElementPointer().setRoot(combination);
    walk->getElementPointer().setCyclic(false);
    return walk;
}

void traceNullHistoryCommand()
{
    g_trace.line(TCSI::kTraceWarning, "CProcessor::getDualLayeredHistoryCommandList()  --> "
                                      "localIterator.getNextAssembledSewCommand()  returned NULL command");
}

void traceUpdate(const char* label, const RcCommandPtr& command)
{
    if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    std::ostringstream text;
    text << label << command->getMyNPX() << " xDist= " << command->getMyXDist() << "  ffy = " << command->getMyFFY()
         << "  ffx = " << command->getMyFFX();
    g_trace.line(TCSI::kTraceInfo, text.str().c_str());
}

std::int32_t ownLong(const AElement& element, std::uint16_t id, std::int32_t fallback)
{
    std::int32_t value = fallback;
    return processorvalues::readLong(element.getProperty(id), value) ? value : fallback;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Delivery

void CProcessor::getNextCommand(RcCommandPtr& out)
{
    const CElementPointer from(myCommandIterator->getElementPointer());
    WalkFlags flags;
    myCommandIterator->getNextCommandAndUpdateBreak(out, false, true, flags.lastPattern, flags.lastAction,
                                                    flags.endOfPattern);
    transitScope(from, myCommandIterator->getElementPointer());
}

void CProcessor::getNextSewCommand(RcCommandPtr& out, bool flag)
{
    if (myPreviousIterator) {
        if (myPrePreviousIterator) {
            *myPrePreviousIterator = *myPreviousIterator;
        } else {
            myPrePreviousIterator = std::make_unique<CCommandIterator>(*myPreviousIterator);
        }
    }
    if (myPreviousIterator) {
        *myPreviousIterator = *myCommandIterator;
    } else {
        myPreviousIterator = std::make_unique<CCommandIterator>(*myCommandIterator);
    }
    WalkFlags flags;
    myCommandIterator->getNextAssembledSewCommand(out, flag, flags.lastPattern, flags.lastAction, flags.endOfPattern);
}

void CProcessor::getNextDualLayeredCommand(RcCommandPtr& out, bool flag)
{
    const CElementPointer from(myCommandIterator->getElementPointer());
    if (myPendingCommand.isNull()) {
        getNextSewCommand(myPendingCommand, flag);
        myReferenceCommand->setMyFFX(0.0);
        myReferenceCommand->setMyFFY(0.0);
    }
    if (!myPendingCommand.isNull()) {
        fitCommandInRanges(myPendingCommand, myCurrentCommand);
    }
    mySplitPending = !myPendingCommand.isNull();
    transitScope(from, myCommandIterator->getElementPointer());
    out = myCurrentCommand;
}

void CProcessor::fitCommandInRanges(RcCommandPtr& pending, RcCommandPtr& current)
{
    current = CCommand::clone(pending.get());
    if (fitFeedInRanges(current, myReferenceCommand)) {
        g_trace.line(TCSI::kTraceInfo, "fitCommandInRanges(...)   OFF-------");
        pending = RcCommandPtr();
    } else {
        g_trace.line(TCSI::kTraceInfo, "fitCommandInRanges(...)   ON  iiiiii");
    }
}

// See NOTE 1.
bool CProcessor::fitFeedInRanges(const RcCommandPtr& command, const RcCommandPtr& reference)
{
    bool finished = true;
    for (const FeedAxis& axis : kFeedAxes) {
        double v = ((*command).*axis.get)();
        if (!std::isfinite(v)) {
            // No stored stitch holds one (they are refused as read): a feed of no number is not sewn.
            g_trace.line(TCSI::kTraceError, "CProcessor::fitFeedInRanges()   a feed that is no number is not sewn");
            ((*command).*axis.set)(0.0);
            v = 0.0;
        }
        double lower = 0.0;
        double upper = 0.0;
        const PARI::ParameterPtr range = processorvalues::parameterOf(findControlInputOperand(axis.rangeId));
        double value = 0.0;
        const bool hasRange = processorvalues::readDouble(range, value);
        if (hasRange) {
            const PARI::VariantConstPtr min = range->getMinValue();
            const PARI::VariantConstPtr max = range->getMaxValue();
            lower = !min.isNull() && min->isScalar() ? min->getDouble() : 0.0;
            upper = !max.isNull() && max->isScalar() ? max->getDouble() : 0.0;
        } else {
            g_trace.line(TCSI::kTraceWarning, "CProcessor::fitFeedInRanges()   no machine feed range: not split");
        }
        double accumulated = ((*reference).*axis.get)();
        const bool reached = v < 0.0 ? accumulated < v + axis.tolerance : accumulated > v - axis.tolerance;
        if (reached) {
            ((*command).*axis.set)(0.0);
            continue;
        }
        std::int32_t parts = 1;
        if (v < 0.0 && lower < 0.0 && v < lower) {
            parts = walkbounds::clampedInt(v / lower, 0, walkbounds::kMaxFeedParts - 1) + 1;
        } else if (v >= 0.0 && upper > 0.0 && v > upper) {
            parts = walkbounds::clampedInt(v / upper, 0, walkbounds::kMaxFeedParts - 1) + 1;
        }
        const double step = v / parts;
        ((*command).*axis.set)(step);
        accumulated += step;
        ((*reference).*axis.set)(accumulated);
        accumulated = ((*reference).*axis.get)();
        if (v < 0.0 ? v + axis.tolerance <= accumulated : v - axis.tolerance >= accumulated) {
            finished = false;
        }
    }
    if (!finished) {
        command->setMyType(kMoveDualLayered);
    }
    return finished;
}

// ---------------------------------------------------------------------------------------------
// Command update

bool CProcessor::getDualLayeredCommandUpdate(CCommandList& list)
{
    if (mySplitPending) {
        return false;
    }
    double lower = 0.0;
    double upper = 0.0;
    getMachineRangeX(lower, upper);
    RcCommandPtr previous;
    RcCommandPtr current;
    CCommand::create(previous, kSewDualLayered, 0.0, 0.0, 0.0, lower, upper, 0.0);
    CCommand::create(current, kSewDualLayered, 0.0, 0.0, 0.0, lower, upper, 0.0);
    list.clear();

    if (!myPrePreviousIterator && myPreviousIterator) {
        myPrePreviousIterator = std::make_unique<CCommandIterator>(*myPreviousIterator);
        std::int32_t lengthControl = 0;
        processorvalues::readLong(findControlInputOperand(ParamId::SEW_LENGTH_CONTROL_MODE), lengthControl);
        if (!isCombinationMode() && lengthControl == 0) {
            // See NOTE 2.
            std::int32_t n = 0;
            RcCommandPtr skipped;
            for (WalkFlags flags; !flags.lastAction && !flags.endOfPattern && n < kMaxWalkCommands; ++n) {
                myPreviousIterator->getNextAssembledSewCommand(skipped, true, flags.lastPattern, flags.lastAction,
                                                               flags.endOfPattern);
            }
            for (std::int32_t i = 0; i < std::max(n - 1, 1); ++i) {
                WalkFlags flags;
                myPreviousIterator->getNextAssembledSewCommand(skipped, true, flags.lastPattern, flags.lastAction,
                                                               flags.endOfPattern);
            }
            *myPrePreviousIterator = *myPreviousIterator;
            WalkFlags flags;
            myPreviousIterator->getNextAssembledSewCommand(skipped, true, flags.lastPattern, flags.lastAction,
                                                           flags.endOfPattern);
        }
    }
    for (auto [walk, target] :
         {std::pair{myPrePreviousIterator.get(), &previous}, std::pair{myPreviousIterator.get(), &current}}) {
        if (walk == nullptr) {
            continue;
        }
        CCommandIterator copy(*walk);
        const bool atAction = walk == myPreviousIterator.get() || copy.getActionNumber() >= 0;
        RcCommandPtr updated;
        WalkFlags flags;
        copy.getNextUpdatedAssembledSewCommand(updated, atAction, flags.lastPattern, flags.lastAction,
                                               flags.endOfPattern);
        if (!updated.isNull()) {
            *target = updated;
        }
    }

    double patternAngle = 0.0;
    double combinationAngle = 0.0;
    processorvalues::readDouble(findControlInputOperand(ParamId::SEW_PATTERN_ORIENTATION_ANGLE), patternAngle);
    processorvalues::readDouble(findControlInputOperand(ParamId::SEW_COMBINATION_ORIENTATION_ANGLE), combinationAngle);
    for (const RcCommandPtr& command : {previous, current}) {
        myCommandIterator->makeDualLayered(command);
        command->setMyOrientationAngle(patternAngle + combinationAngle);
        myCommandIterator->applyOrientationAngle(command, RcCommandPtr());
    }

    RcCommandPtr keptPending = myPendingCommand;
    RcCommandPtr fitted = current;
    fitCommandInRanges(fitted, myCurrentCommand);
    myPendingCommand = keptPending;
    if (!fitted.isNull()) {
        current = myCurrentCommand;
    }
    handOverSecuringCommand(previous);

    list.append(previous);
    list.append(current);
    traceUpdate(" UpdateCommand   pCmdPrevious   npx = ", previous);
    traceUpdate(" UpdateCommand   pCmdCurrent    npx = ", current);
    myCommandIterator->setLastNPX(current->getMyNPX());
    myCommandIterator->setLastXDist(current->getMyXDist());
    return true;
}

// See NOTE 3.
void CProcessor::handOverSecuringCommand(const RcCommandPtr& previous)
{
    if (!mySecuringIteratorA) {
        return;
    }
    PARI::ParameterConstPtr finalizeOutput;
    getStateOutput(finalizeOutput, ParamId::SEW_FINALIZE_PATTERN);
    const PARI::VariantConstPtr finalize = finalizeOutput.isNull()
                                               ? PARI::VariantConstPtr()
                                               : finalizeOutput->getValue(PARI::CParameter::eTemporaryLayer, true);
    RcCommandPtr securing = previous;
    if (finalize.isNull() || finalize->getBool()) {
        CCommandIterator copy(*mySecuringIteratorA);
        std::int32_t pattern = -1;
        std::int32_t segment = -1;
        std::int32_t action = -1;
        copy.getPosition(pattern, segment, action);
        // The bookmark's pending command is not the processor's: keep it through the copy's rewind.
        const RcCommandPtr keptPending = myPendingCommand;
        copy.rewind(pattern, segment, action, true);
        myPendingCommand = keptPending;
        securing = RcCommandPtr();
        WalkFlags flags;
        copy.getNextUpdatedAssembledSewCommand(securing, copy.getActionNumber() >= 0, flags.lastPattern,
                                               flags.lastAction, flags.endOfPattern);
    }
    if (!securing.isNull()) {
        myCommandIterator->getCommandCreator().setLastCommand(securing);
    }
}

// ---------------------------------------------------------------------------------------------
// Look-ahead and history lists

bool CProcessor::getDualLayeredCommandList(CCommandList& list, std::int32_t count, std::int32_t pattern,
                                           std::int32_t segment, std::int32_t action)
{
    auto walk = makeHistoryWalk(*this, itsCombination.get());
    walk->rewind(pattern, segment, action, true);
    for (std::int32_t calls = 0; calls < kMaxWalkCommands;) {
        RcCommandPtr command;
        WalkFlags flags;
        walk->getNextAssembledSewCommand(command, true, flags.lastPattern, flags.lastAction, flags.endOfPattern);
        if (command.isNull()) {
            traceNullHistoryCommand();
        } else {
            list.append(command);
        }
        ++calls;
        if (calls >= count) {
            break;
        }
        if (flags.endOfPattern) {
            walk->rewind(pattern, -1, -1, true);
        }
    }
    return true;
}

void CProcessor::collectPatternCommands(CCommandList& list, std::int32_t pattern)
{
    auto walk = makeHistoryWalk(*this, itsCombination.get());
    walk->rewind(pattern, -1, -1, true);
    WalkFlags flags;
    for (std::int32_t calls = 0; !flags.endOfPattern && calls < kMaxWalkCommands; ++calls) {
        flags = WalkFlags();
        RcCommandPtr command;
        walk->getNextAssembledSewCommand(command, true, flags.lastPattern, flags.lastAction, flags.endOfPattern);
        if (command.isNull()) {
            traceNullHistoryCommand();
        } else {
            list.append(command);
        }
    }
}

bool CProcessor::getDualLayeredHistoryCommandList(CCommandList& list, std::int32_t count, std::int32_t pattern,
                                                  std::int32_t segment, std::int32_t offset)
{
    if (!myProcessed || itsCombination.isNull()) {
        return false;
    }
    pattern = std::max(pattern, 0);
    segment = std::max(segment, 0);
    offset = std::max(offset, 0);
    const ElementPtr patternElement = itsCombination->getChild(pattern);
    if (patternElement.isNull() || patternElement->getChildCount() != 1 || patternElement->getChild(segment).isNull()) {
        return true;
    }
    CCommandList commands;
    collectPatternCommands(commands, pattern);
    const std::int32_t size = static_cast<std::int32_t>(commands.size());
    if (size == 0) {
        return true;
    }
    // The cursor starts at the offset (wrapping round the pattern) and steps back count times.
    std::int32_t cursor = offset % size;
    for (std::int32_t i = 0; i < count; ++i) {
        cursor = cursor == 0 ? size - 1 : cursor - 1;
        list.append(commands.at(static_cast<std::size_t>(cursor)));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Skip stitches

bool CProcessor::applySkipStitches(std::int32_t skipCount, std::int32_t stitchIndex, const RcCommandPtr& command,
                                   bool& lastTurned, bool last)
{
    if (skipCount <= 0 || command.isNull()) {
        return false;
    }
    if (skipCount == 1) {
        if (stitchIndex % 2 != 0 && !last) {
            command->setMyType(eMove);
        }
        return false;
    }
    if (stitchIndex % (skipCount + 1) == 0) {
        return false;
    }
    command->setMyType(eMove);
    if (!last) {
        return false;
    }
    lastTurned = true;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Compilation of short combinations

bool CProcessor::checkCompilable(const ElementPtr& combination, const char* operation, AElement*& pattern,
                                 AElement*& segment)
{
    const bool securing = std::string(operation) == "CProcessor::compileToSecuringData()";
    auto refuse = [&](const AElement* element) {
        std::string info = operation;
        if (!securing) {
            info += "   ";
            std::string path;
            element->getTitlePath(path);
            info += path;
        }
        reportError(kErrorCannotSecure, info);
        return false;
    };
    if (combination.isNull()) {
        reportError(kErrorCannotSecure,
                    securing ? std::string(operation) : std::string(operation) + "  pCombination.isNull() == true");
        return false;
    }
    const ElementPtr patternElement = combination->getChild(0);
    if (patternElement.isNull()) {
        return refuse(combination.get());
    }
    const ElementPtr segmentElement = patternElement->getChild(0);
    if (segmentElement.isNull()) {
        return refuse(patternElement.get());
    }
    if (segmentElement->getChildCount() < 2) {
        return refuse(segmentElement.get());
    }
    // The list holds one command per action after the first and repetition: a count that is
    // negative or would make more commands than a walk takes is refused.
    const std::int32_t repeats = ownLong(*segmentElement, ParamId::SEW_SEGMENT_REPEAT_COUNT, 1);
    const std::int64_t commands = std::int64_t{segmentElement->getChildCount() - 1} * repeats;
    if (repeats < 0 || commands > kMaxWalkCommands) {
        g_trace.line(TCSI::kTraceError, operation, ": SEW_SEGMENT_REPEAT_COUNT ", std::to_string(repeats).c_str(),
                     repeats < 0 ? " is negative" : " makes too many commands");
        return refuse(segmentElement.get());
    }
    pattern = patternElement.get();
    segment = segmentElement.get();
    return true;
}

namespace {

// What both compilations share: the values read once, and the per-command finish.
class CCompilation {
public:
    CCompilation(CProcessor& processor, const AElement& pattern, const AElement& segment, CCommandList& list)
        : myProcessor(processor), myList(list)
    {
        myBreakAtEnd = ownLong(pattern, ParamId::SEW_BREAK_AT_END, 0);
        myRepeats = ownLong(segment, ParamId::SEW_SEGMENT_REPEAT_COUNT, 1);
        myFadeDistance = 1;
        processorvalues::readLong(processor.findControlInputOperand(ParamId::KVD_FADE_DISTANCE_TO_STOP),
                                  myFadeDistance);
        myRemaining = std::int64_t{segment.getChildCount() - 1} * myRepeats;
        myList.clear();
    }

    std::int32_t repeats() const { return myRepeats; }

    void add(double npx, double xDist, double ffy, double ffx)
    {
        double lower = 0.0;
        double upper = 0.0;
        myProcessor.getMachineRangeX(lower, upper);
        RcCommandPtr command;
        CCommand::create(command, eSew, npx, xDist, ffy, lower, upper, ffx);
        if (myBreakAtEnd != 0 && myRemaining < myFadeDistance) {
            command->setMyIsTemporaryBreakAtEnd(true);
        }
        if (myRemaining == 1) {
            command->setMyBreakAtEnd(myBreakAtEnd);
            command->setMyIsTemporaryBreakAtEnd(false);
        }
        myList.append(command);
        --myRemaining;
    }

private:
    CProcessor& myProcessor;
    CCommandList& myList;
    std::int32_t myBreakAtEnd = 0;
    std::int32_t myRepeats = 1;
    std::int32_t myFadeDistance = 1;
    std::int64_t myRemaining = 0;
};

} // namespace

bool CProcessor::compileToDualLayeredCommands(const ElementPtr& combination, CCommandList& list)
{
    AElement* pattern = nullptr;
    AElement* segment = nullptr;
    if (!checkCompilable(combination, "CProcessor::compileToDualLayeredCommands()", pattern, segment)) {
        return false;
    }
    CCompilation compilation(*this, *pattern, *segment, list);
    const std::int32_t n = segment->getChildCount();
    for (std::int32_t r = 0; r < compilation.repeats(); ++r) {
        const ElementPtr first = segment->getChild(0);
        double x = first->getX();
        double previous = x;
        for (std::int32_t j = 1; j < n; ++j) {
            const ElementPtr action = segment->getChild(j);
            compilation.add(x, previous, action->getY(), action->getFFX());
            previous = action->getX();
            x += action->getX();
        }
    }
    return true;
}

bool CProcessor::compileToSecuringData(const ElementPtr& combination)
{
    CCommandList list(CCommandCreator::getSecuringData());
    AElement* pattern = nullptr;
    AElement* segment = nullptr;
    bool compiled = checkCompilable(combination, "CProcessor::compileToSecuringData()", pattern, segment);
    if (compiled) {
        CCompilation compilation(*this, *pattern, *segment, list);
        const std::int32_t n = segment->getChildCount();
        for (std::int32_t r = 0; r < compilation.repeats(); ++r) {
            double x = segment->getChild(0)->getX();
            for (std::int32_t j = 1; j < n; ++j) {
                const ElementPtr action = segment->getChild(j);
                x += action->getX();
                compilation.add(x, action->getX(), action->getY(), 0.0);
            }
        }
    }
    myCommandIterator->getCommandCreator().setSecuringData(list);
    return compiled;
}

} // namespace USP

// NOTE 1: a feed larger than the machine's range on an axis goes out in equal parts, each within
// the range, while the reference command sums what was handed out; an axis whose sum has reached
// the feed (within its tolerance) gets 0 in the later parts. A range without a value (or a bound
// of 0 on the feed's side) cannot say how many parts are needed: the feed then goes out in one
// part, with a Warning, instead of dividing by zero. A feed goes out in kMaxFeedParts parts at
// most (larger ones then), so that no feed holds the machine in moves without end.
//
// NOTE 2: outside combination mode the sewing walk wraps round its single pattern, so the command
// before the current one may lie at the pattern's end: the walk copy is moved on through the
// pattern to stand there. The loops are bounded, so that a walk that never reports its end
// cannot hang the sewing controller.
//
// NOTE 3: bookmark A is the walk as it stood where the creator recorded the pattern's start (or,
// for a pattern that is not finalized, its concatenation at the end). After a parameter change
// the creator's concatenation start must follow the values now in force: a finalized pattern's
// start command is made again on a copy of the bookmark, which is first set up afresh at its own
// position (a silent rewind: the copy's creator still holds the coordinates of the first making,
// and making the element again on top of them would count its X step twice); a pattern that is
// not finalized takes the command before the current one. The creator takes the command's needle
// X as its concatenation start.

// The command iterator's assembly: raw commands from the creator, marker runs summed, the
// needle X delayed by one command, skip stitches thinned, breaks announced, the dual-layered type
// and the orientation rotation. The walk itself is in CProcessorElementWalk.cpp.
#include "stitch_processor/USP/processor/CProcessorCommandIterator.h"

#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USP/processor/IErrorHandler.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/ProcessorValues.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <cmath>

namespace USP {

namespace {

// Two paths deliver stitches from the same raw command stream. The assembled path fetches and
// merges raw commands, applies skipping, looks ahead for a break, then sets the final type and
// rotates the coordinates; the updated path merges less and stops after skipping. Both share the
// creator's position and the stitch counter, while the last needle X belongs to the assembled
// path, so calls must follow stitch order. Silent calls walk the same way but leave observers and
// the temporary break parameter alone. The last-pattern, last-action and end flags are passed down
// by reference and gather over every raw command that goes into one result.
constexpr std::int32_t kIteratorErrorNotProcessed = 26;
// Compared with SEW_PATTERN_TYPE in finishCommand, where a match turns a concatenation stitch into
// a move.
constexpr std::int32_t kConnectionPatternKind = 44;

// The circle constant, computed once.
double circleConstant()
{
    // asin(1) is a quarter turn in radians, so doubling it gives half a turn, about 3.14159.
    static const double pi = 2.0 * std::asin(1.0);
    return pi;
}

} // namespace

CProcessor::CCommandIterator::CCommandIterator() : myCommandCreator(false) {}

CProcessor::CCommandIterator::CCommandIterator(const CCommandIterator& other) : CCommandIterator()
{
    *this = other;
}

// Carries over the element position, the creator and the stitch state, so a copy continues from
// the same stitch and can be advanced without moving the source. anticipateBreakAtEnd depends on
// this.
CProcessor::CCommandIterator& CProcessor::CCommandIterator::operator=(const CCommandIterator& other)
{
    if (this == &other) {
        return *this;
    }
    myProcessor = other.myProcessor;
    myElementPointer = other.myElementPointer;
    myCommandCreator = other.myCommandCreator;
    myTemporaryBreakActive = other.myTemporaryBreakActive;
    myLastNPX = other.myLastNPX;
    myLastXDist = other.myLastXDist;
    myStitchCounter = other.myStitchCounter;
    return *this;
}

CProcessor::CCommandIterator::~CCommandIterator() = default;

// The iterator and its creator each hold the processor pointer, so it must be changed here to keep
// the two in step.
void CProcessor::CCommandIterator::setProcessor(CProcessor* processor)
{
    myProcessor = processor;
    myCommandCreator.setProcessor(processor);
}

// The flags are only ever raised, so the caller must clear them before a stitch. When several raw
// commands are merged, the result reports the end if any one of them reached it.
void CProcessor::CCommandIterator::accumulate(bool& lastPattern, bool& lastAction, bool& endOfPattern)
{
    lastPattern = lastPattern || isAtLastPattern();
    // Kept in a local because the end of the pattern needs the last action and the last segment at
    // the same moment, not merely a lastAction raised by an earlier command.
    const bool atLastAction = isAtLastAction(false);
    lastAction = lastAction || atLastAction;
    endOfPattern = endOfPattern || (atLastAction && isAtLastSegment(false));
}

// Asks the current element first and moves on only when it yields nothing. It steps at most once
// per call, so out can still be null afterwards. The flags are updated after the fetch, since they
// describe the position the walk has reached.
void CProcessor::CCommandIterator::getNextCommand(RcCommandPtr& out, bool aSilent, bool aUpdatingFadeAndBreak,
                                                  bool& lastPattern, bool& lastAction, bool& endOfPattern)
{
    out = RcCommandPtr();
    if (!aSilent && !myProcessor->isProcessed()) {
        if (IErrorHandler* handler = myProcessor->getErrorHandler(); handler != nullptr) {
            handler->onError(kIteratorErrorNotProcessed, "CProcessor::getNextCommand()");
        }
        // Observers are told even on this error path, with a null command, and the flags are still
        // updated.
        myProcessor->notifyCommandObservers(out);
        accumulate(lastPattern, lastAction, endOfPattern);
        return;
    }
    if (AElement* element = myElementPointer.getElement(); element != nullptr) {
        myCommandCreator.setElement(element, this);
        out = myCommandCreator.getNext(aSilent, aUpdatingFadeAndBreak);
        if (!out.isNull()) {
            if (!aSilent) {
                myProcessor->notifyCommandObservers(out);
            }
            accumulate(lastPattern, lastAction, endOfPattern);
            return;
        }
    }
    // Reached both when there is no current element and when the current one is exhausted.
    if (AElement* next = stepToNextElement(aSilent); next != nullptr) {
        myCommandCreator.setElement(next, this);
        out = myCommandCreator.getNext(aSilent, aUpdatingFadeAndBreak);
    }
    if (!aSilent) {
        myProcessor->notifyCommandObservers(out);
    }
    accumulate(lastPattern, lastAction, endOfPattern);
}

void CProcessor::CCommandIterator::getNextCommandAndUpdateBreak(RcCommandPtr& out, bool aSilent,
                                                                bool aUpdatingFadeAndBreak, bool& lastPattern,
                                                                bool& lastAction, bool& endOfPattern)
{
    getNextCommand(out, aSilent, aUpdatingFadeAndBreak, lastPattern, lastAction, endOfPattern);
    updateBreakAtEnd(out);
}

// Puts a real break on the command, but only once the creator has nothing pending for the element.
// A value the command already carries wins over the computed one.
void CProcessor::CCommandIterator::updateBreakAtEnd(const RcCommandPtr& command)
{
    if (command.isNull() || myCommandCreator.isElementPending()) {
        return;
    }
    std::int32_t value = command->getMyBreakAtEnd();
    if (value == 0) {
        value = computeBreakAtEnd();
    }
    if (value != 0) {
        command->setMyBreakAtEnd(value);
        // A real break replaces the mere announcement, so the temporary mark must go.
        command->setMyIsTemporaryBreakAtEnd(false);
    }
}

void CProcessor::CCommandIterator::sumNext(const RcCommandPtr& command, bool aSilent, bool& lastPattern,
                                           bool& lastAction, bool& endOfPattern)
{
    RcCommandPtr next;
    getNextCommand(next, aSilent, false, lastPattern, lastAction, endOfPattern);
    command->incrementValues(next);
}

// Merges marker commands into one stitch and delays the needle X. Returns true only when a skip
// run was summed, which the caller uses for the stitch counter. A null command is fetched here
// first, and if none is left the result is false with command still null.
bool CProcessor::CCommandIterator::makeSewCommand(RcCommandPtr& command, bool aSilent, bool& lastPattern,
                                                  bool& lastAction, bool& endOfPattern)
{
    if (command.isNull()) {
        getNextCommandAndUpdateBreak(command, aSilent, false, lastPattern, lastAction, endOfPattern);
        if (command.isNull()) {
            return false;
        }
    }
    switch (command->getMyType()) {
    case eCombinationOrigin:
        // The cases fall through on purpose, each origin absorbing the next level down. A
        // combination origin sums four further commands, a pattern origin three, a segment origin
        // two and a start skip one.
        sumNext(command, aSilent, lastPattern, lastAction, endOfPattern);
        [[fallthrough]];
    case ePatternOrigin:
        sumNext(command, aSilent, lastPattern, lastAction, endOfPattern);
        [[fallthrough]];
    case eSegmentOrigin:
        sumNext(command, aSilent, lastPattern, lastAction, endOfPattern);
        command->setMyType(eSewOrigin);
        [[fallthrough]];
    case eStartSkip: {
        // The command's own X is saved before summing, because the summed X belongs to the
        // following stitch: it goes to myLastNPX and the saved one is put back.
        const double npx = command->getMyNPX();
        sumNext(command, aSilent, lastPattern, lastAction, endOfPattern);
        myLastNPX = command->getMyNPX();
        command->setMyNPX(npx);
        return false;
    }
    case eStopSkip:
    case eStopSkipMove: {
        const bool move = command->getMyType() == eStopSkipMove;
        const double previous = myLastNPX;
        std::int32_t summed = 0;
        do {
            sumNext(command, aSilent, lastPattern, lastAction, endOfPattern);
            // At least one command is summed, and the run ends when summing has turned the type
            // into eStartSkip. The count limits a run that never gets there: with myMaxSkipRun at
            // 3, four commands at most are taken.
            ++summed;
        } while (summed < myMaxSkipRun + 1 && command->getMyType() != eStartSkip);
        // The distance spans the whole run. With a previous X of 2 and a summed X of 5, the stitch
        // gets X 2 and distance 3, and 5 is remembered for the next one. A move keeps the X but
        // has its distance set to 0.
        command->setMyXDist(command->getMyNPX() - previous);
        myLastNPX = command->getMyNPX();
        if (move) {
            command->setMyXDist(0.0);
        }
        command->setMyNPX(previous);
        command->setMyType(move ? eMove : eSew);
        return true;
    }
    default: {
        // Swaps the X with the remembered one. Starting from 0, raw positions 1 and 3 come out as
        // 0 and 1, with 3 held back.
        const double previous = myLastNPX;
        myLastNPX = command->getMyNPX();
        command->setMyNPX(previous);
        return false;
    }
    }
}

// The order matters: skipping and the counter test read the raw type, which finishCommand
// replaces, and handleTemporaryBreak reads the mark that anticipateBreakAtEnd sets.
void CProcessor::CCommandIterator::getNextAssembledSewCommand(RcCommandPtr& out, bool aSilent, bool& lastPattern,
                                                              bool& lastAction, bool& endOfPattern)
{
    out = RcCommandPtr();
    const bool summed = makeSewCommand(out, aSilent, lastPattern, lastAction, endOfPattern);
    double skipCount = 0.0;
    processorvalues::readDouble(myProcessor->findControlInputOperand(ParamId::SEW_SKIP_STITCHES_COUNT), skipCount);
    bool summedInto = false;
    myProcessor->applySkipStitches(static_cast<std::int32_t>(skipCount), myStitchCounter, out, summedInto, summed);
    if (summed && !out.isNull() && out->getMyType() != eMove) {
        // With the increment below, the counter stands at 1 after a summed sew stitch. A summed
        // move does not restart it.
        myStitchCounter = 0;
    }
    ++myStitchCounter;
    anticipateBreakAtEnd(out);
    if (out.isNull()) {
        return;
    }
    if (!aSilent) {
        handleTemporaryBreak(out);
    }
    finishCommand(out, aSilent);
}

void CProcessor::CCommandIterator::handleTemporaryBreak(const RcCommandPtr& command)
{
    const OperandPtr link = myProcessor->findControlInputOperand(ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END);
    const PARI::ParameterPtr parameter = link.isNull() ? PARI::ParameterPtr() : link->getParameter();
    // Writes and notifies only if the operand cannot be read or its whole-number part differs from
    // the wanted value, so repeated stitches cause no repeated notifications. Without a parameter
    // it does nothing.
    const auto setTo = [&](std::int32_t wanted) {
        double value = 0.0;
        if (parameter.isNull() ||
            (processorvalues::readDouble(link, value) && static_cast<std::int32_t>(value) == wanted)) {
            return;
        }
        parameter->setTempValue(wanted);
        link->notify();
    };
    if (command->getMyIsTemporaryBreakAtEnd()) {
        double value = 0.0;
        if (!parameter.isNull() &&
            !(processorvalues::readDouble(link, value) && static_cast<std::int32_t>(value) == 1)) {
            // Remembers that this iterator raised the parameter. A value that was already 1 is
            // therefore not lowered by the branch below.
            myTemporaryBreakActive = true;
            setTo(1);
        }
    } else if (myTemporaryBreakActive) {
        myTemporaryBreakActive = false;
        setTo(0);
    }
    // Once the real break arrives the announcement is withdrawn, whoever raised it.
    if (command->getMyBreakAtEnd() != 0) {
        setTo(0);
    }
}

// Sets the final type, and for calls that are not silent also the angle and the rotated
// coordinates. The pattern type test must precede makeDualLayered, which maps eMove to the
// dual-layered move.
void CProcessor::CCommandIterator::finishCommand(const RcCommandPtr& command, bool aSilent)
{
    double patternType = 0.0;
    if (command->getMyIsConcatenationStitch() &&
        processorvalues::readDouble(myProcessor->findStateOutputOperand(ParamId::SEW_PATTERN_TYPE), patternType) &&
        static_cast<std::int32_t>(patternType) == kConnectionPatternKind) {
        command->setMyType(eMove);
    }
    makeDualLayered(command);
    if (aSilent) {
        return;
    }
    float angle = 0.0f;
    for (std::uint16_t id : {ParamId::SEW_PATTERN_ORIENTATION_ANGLE, ParamId::SEW_COMBINATION_ORIENTATION_ANGLE}) {
        double value = 0.0;
        if (processorvalues::readDouble(myProcessor->findControlInputOperand(id), value)) {
            // Pattern and combination angles add up, so 30 and 45 turn the stitch by 75. An
            // operand that cannot be read contributes nothing.
            angle += static_cast<float>(value);
        }
    }
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    getPosition(pattern, segment, action);
    // Only the first action of a segment may keep the concatenation mark. Clearing it also makes
    // the stitch take the common angle below.
    if (command->getMyIsConcatenationStitch() && action != 0) {
        command->setMyIsConcatenationStitch(false);
    }
    if (!command->getMyIsConcatenationStitch()) {
        // A concatenation stitch keeps the angle its creator gave it.
        command->setMyOrientationAngle(angle);
    }
    // Serves only to carry the current angle into applyOrientationAngle, where a concatenation
    // stitch needs it beside its own.
    RcCommandPtr reference;
    CCommand::create(reference, USPI::IUspDualLayeredCommand::eSewDualLayered, 0.0, 0.0, 0.0, -10000.0, 10000.0, 0.0);
    reference->setMyOrientationAngle(angle);
    applyOrientationAngle(command, reference);
}

// Always silent, and lighter than getNextAssembledSewCommand: X is not delayed, myLastNPX stays
// untouched, and there is no look-ahead, final type or rotation. Origins absorb a single command
// instead of falling through, and nothing is merged while the creator reports a restart of X.
void CProcessor::CCommandIterator::getNextUpdatedAssembledSewCommand(RcCommandPtr& out, bool atAction,
                                                                     bool& lastPattern, bool& lastAction,
                                                                     bool& endOfPattern)
{
    getNextCommandAndUpdateBreak(out, true, false, lastPattern, lastAction, endOfPattern);
    bool summed = false;
    if (!out.isNull() && !myCommandCreator.getRestartX()) {
        switch (out->getMyType()) {
        case eCombinationOrigin:
        case ePatternOrigin:
            sumNext(out, true, lastPattern, lastAction, endOfPattern);
            break;
        case eSegmentOrigin:
            sumNext(out, true, lastPattern, lastAction, endOfPattern);
            out->setMyType(eSewOrigin);
            break;
        case eStartSkip:
            if (atAction) {
                sumNext(out, true, lastPattern, lastAction, endOfPattern);
            } else {
                // Away from an action only the feed values of the next command are taken over, so
                // the start skip keeps its own X and type. The next command is consumed all the
                // same.
                RcCommandPtr next;
                getNextCommand(next, true, false, lastPattern, lastAction, endOfPattern);
                if (!next.isNull()) {
                    out->setMyFFX(next->getMyFFX());
                    out->setMyFFY(next->getMyFFY());
                }
            }
            break;
        case eStopSkip:
        case eStopSkipMove: {
            summed = true;
            const bool move = out->getMyType() == eStopSkipMove;
            std::int32_t count = 0;
            do {
                sumNext(out, true, lastPattern, lastAction, endOfPattern);
                ++count;
            } while (count < myMaxSkipRun + 1 && out->getMyType() != eStartSkip);
            out->setMyType(move ? eMove : eSew);
            break;
        }
        default:
            break;
        }
    }
    double skipCount = 0.0;
    processorvalues::readDouble(myProcessor->findControlInputOperand(ParamId::SEW_SKIP_STITCHES_COUNT), skipCount);
    bool summedInto = false;
    myProcessor->applySkipStitches(static_cast<std::int32_t>(skipCount), myStitchCounter, out, summedInto, summed);
}

// Returns true for a move. Every type other than the two move types becomes a sew command.
bool CProcessor::CCommandIterator::makeDualLayered(const RcCommandPtr& command)
{
    if (command.isNull()) {
        return false;
    }
    const std::int32_t type = command->getMyType();
    if (type == eMove || type == eStopSkipMove) {
        command->setMyType(USPI::IUspDualLayeredCommand::eMoveDualLayered);
        return true;
    }
    command->setMyType(USPI::IUspDualLayeredCommand::eSewDualLayered);
    return false;
}

// Looks for a coming break on a copy of the iterator, so the real walk does not advance. A command
// that already has a break needs no announcement.
void CProcessor::CCommandIterator::anticipateBreakAtEnd(const RcCommandPtr& command)
{
    if (command.isNull() || command->getMyBreakAtEnd() != 0) {
        return;
    }
    CCommandIterator look(*this);
    look.myCommandCreator.setWalkMode(2);
    std::int32_t distance = 1;
    double fade = 0.0;
    if (processorvalues::readDouble(myProcessor->findControlInputOperand(ParamId::KVD_FADE_DISTANCE_TO_STOP), fade)) {
        distance = static_cast<std::int32_t>(fade);
        // A fade distance of 5 looks 4 commands ahead, 1 looks 1 ahead, and 0 or less looks at
        // none. If the operand cannot be read, one command is examined.
        if (distance > 1) {
            distance -= 1;
        }
    }
    bool lastPattern = false;
    bool lastAction = false;
    bool endOfPattern = false;
    for (std::int32_t step = 0; step < distance; ++step) {
        RcCommandPtr next;
        look.getNextCommandAndUpdateBreak(next, true, true, lastPattern, lastAction, endOfPattern);
        if (next.isNull() || next->getMyBreakAtEnd() == 0) {
            // A null command does not end the search; the remaining steps are still tried.
            continue;
        }
        bool flag = true;
        double securing = 0.0;
        if (processorvalues::readDouble(myProcessor->findControlInputOperand(ParamId::SEW_INSERT_SECURING_STITCHES),
                                        securing) &&
            securing != 0.0 && myCommandCreator.getPendingAtEnd() == 0) {
            // The securing stitches announce the break themselves.
            flag = false;
        }
        // The nearest break decides, and the search stops there even when the mark is set to
        // false.
        command->setMyIsTemporaryBreakAtEnd(flag);
        return;
    }
}

// Turns the angle into changed needle and feed values. The reference supplies the second angle,
// which matters only for concatenation stitches.
void CProcessor::CCommandIterator::applyOrientationAngle(const RcCommandPtr& command, const RcCommandPtr& reference)
{
    if (myProcessor == nullptr || command.isNull()) {
        return;
    }
    double sideway = 0.0;
    if (processorvalues::readDouble(myProcessor->findControlInputOperand(ParamId::SEW_PATTERN_HAS_SIDEWAY_MOTION),
                                    sideway) &&
        sideway != 0.0) {
        // With sideway motion the coordinates stay as they are and the angle remains on the
        // command.
        return;
    }
    float a = static_cast<float>(command->getMyOrientationAngle());
    float c = reference.isNull() ? 0.0f : static_cast<float>(reference->getMyOrientationAngle());
    if (std::fabs(a) <= 0.0f && std::fabs(c) <= 0.0f) {
        return;
    }
    // The rotation is about to go into the coordinates, so the angle must not stay on the command
    // as well.
    command->setMyOrientationAngle(0.0);
    // Whole turns off, all at once (see CCommandCreator::concatenationStep).
    if (a > 360.0f) {
        a = std::fmod(a, 360.0f);
        // An exact multiple such as 720 becomes 360 rather than 0, and the subtraction below then
        // gives 0. An angle of 450 becomes 90.
        a = a == 0.0f ? 360.0f : a;
    }
    // Taking the angle from a full turn reverses the direction of rotation: 90 becomes 270, with
    // cosine 0 and sine -1.
    a = 360.0f - a;
    c = 360.0f - c;
    const double phi = a * 2.0 * circleConstant() / 360.0;
    const double gamma = c * 2.0 * circleConstant() / 360.0;
    const double x = command->getMyNPX();
    const double d = command->getMyXDist();
    const double fx = command->getMyFFX();
    const double fy = command->getMyFFY();
    const double s = x + d;
    double e = 0.0;
    command->setMyNPX(std::cos(phi) * x);
    if (command->getMyIsConcatenationStitch()) {
        // The start of the stitch is turned by its own angle and its end, x + d, by the reference
        // angle. With angles 0 and 90, x 2 and d 1, the distance is -3 and e is 3, so the feed
        // makes up for the needle's shift.
        command->setMyXDist(-std::sin(phi) * x + std::sin(gamma) * s);
        e = std::sin(phi) * x - std::sin(gamma) * s;
    } else {
        command->setMyXDist(std::cos(phi) * d);
        // The part of the needle swing that the turn takes out of X is handed to the feed. At 90
        // degrees with d 2, the distance becomes 0 and e becomes 2.
        e = -std::sin(phi) * d;
    }
    // Rotates the feed vector using the saved fx and fy, since both results need the old values.
    // At 90 degrees, a feed of (3, 0) with d 2 gives (0, -1): -3 from the rotation plus 2 from e.
    command->setMyFFX(std::cos(phi) * fx + std::sin(phi) * fy);
    command->setMyFFY(std::cos(phi) * fy + std::sin(phi) * fx + e);
}

} // namespace USP

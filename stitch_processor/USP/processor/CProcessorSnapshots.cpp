// The processor's snapshots: the commands of a pattern or of the combination, and the stitches of
// the combination, a pattern or a segment for the display. Both walk a command iterator of their
// own over the tree with the processor in snapshot mode, so that the sewing position, the state
// outputs and the observers stay as they are.
#include "stitch_processor/USP/processor/CProcessor.h"

#include "framework/BTI/CRangeVector.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "messaging/TCSI/CScopedTimeTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CReadParamSet.h"
#include "stitch_processor/USP/commands/CCommandCreator.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/processor/CProcessorCommandIterator.h"
#include "stitch_processor/USP/processor/IErrorHandler.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/ProcessorValues.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USP/elements/WalkBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace USP {

namespace {

constexpr std::int32_t kSnapshotErrorNotProcessed = 26;
// Pattern types: passed over in a sequence, a break, a sequence mark, a connection pattern.
constexpr std::int32_t kSnapshotPassedType = 31;
constexpr std::int32_t kSnapshotBreakType = 32;
constexpr std::int32_t kSnapshotMarkType = 35;
constexpr std::int32_t kSnapshotConnectionType = 44;
// How far an elongation factor must differ from the one the pattern was made with to count.
constexpr double kElongationTolerance = 1e-13;
constexpr double kRangeTolerance = 1e-5;

// Class-wide, as the display expects: the run counter and the offsets of the first stitch of a
// pattern's first segment, kept from one visual snapshot to the next.
std::int32_t g_snapshotRunCount = 0;
std::int32_t g_snapshotStartOffsetX = 0;
std::int32_t g_snapshotStartOffsetY = 0;

// Rounded to a multiple of the grid, halves away from zero.
double roundToGrid(double value, double grid)
{
    return std::round(value / grid) * grid;
}

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// The value in thousandths, truncated toward zero (held to the 32-bit range).
std::int32_t toStitchUnits(double value)
{
    return walkbounds::clampedInt(value * 1000.0, kIntMin, kIntMax);
}

// A sum or difference of stitch values, held to the 32-bit range: a stored stitch can give steps
// and balances as large as that range, and the stitches that close a segment add them up.
std::int32_t heldToRange(std::int64_t value)
{
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, lowest, highest));
}

double valueOr(const PARI::ParameterPtr& parameter, double fallback)
{
    double value = fallback;
    processorvalues::readDouble(parameter, value);
    return value;
}

double defaultValueOr(const PARI::ParameterPtr& parameter, double fallback)
{
    if (parameter.isNull()) {
        return fallback;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
    return value.isNull() || !value->isScalar() ? fallback : value->getDouble();
}

bool isStopType(std::int32_t type)
{
    return type == eStopSkip || type == eStopSkipMove;
}

std::int32_t patternTypeOrZero(const AElement* pattern)
{
    std::int32_t type = 0;
    processorvalues::readLong(pattern->getProperty(ParamId::SEW_PATTERN_TYPE), type);
    return type;
}

// The pattern's own orientation angle: its DEFAULT value for a connection pattern, else the
// value in force; 0 without one.
double patternAngleOf(const AElement* pattern, bool connection)
{
    const PARI::ParameterPtr angle =
        processorvalues::parameterOf(pattern->AElement::getControlInput(ParamId::SEW_PATTERN_ORIENTATION_ANGLE));
    return connection ? defaultValueOr(angle, 0.0) : valueOr(angle, 0.0);
}

// What the segment builder needs of the pattern and segment being walked.
struct SegmentStitchArguments {
    MSBI::CSewPatternStitches::SegmentPtr segment;
    std::int32_t repeatCount = 1;
    CProcessor::CCommandIterator* walk = nullptr;
    bool firstSegment = false;
    bool lastSegment = false;
    const BTI::CRangeVector<double>* ranges = nullptr;
    bool sideway = false;
    bool connection = false;
    double connectionBalanceX = 0.0;
    double connectionBalanceY = 0.0;
    // The stitches the snapshot may still take (see NOTE 3).
    std::int64_t* budget = nullptr;
};

// Turns the commands of one segment into stitches of its snapshot entry (see NOTE 1).
class CSegmentStitchBuilder {
public:
    CSegmentStitchBuilder(CProcessor& processor, const CCommandList& commands, const SegmentStitchArguments& arguments)
        : myProcessor(processor), myCommands(commands), myArguments(arguments)
    {
    }

    bool buildSegmentStitches();

private:
    struct Stitch {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t balanceX = 0;
        std::int32_t balanceY = 0;
    };

    // The working command from the list's command; false when it yields no stitch. restart
    // tells that the walk over the list begins again.
    bool copyForStitch(const RcCommandPtr& command, bool lastRepetition, bool& restart);
    bool applyTapering();
    Stitch toStitchValues();
    void clampStep(std::int32_t& step) const;
    bool roundAndCheck() const;
    void addStitches(Stitch stitch, bool tapered, bool lastRepetition);
    void add(const Stitch& stitch, bool skip, bool inRange);
    void readSettings();

    CProcessor& myProcessor;
    const CCommandList& myCommands;
    const SegmentStitchArguments& myArguments;
    RcCommandPtr myWorking;
    bool myStartSeen = false;
    std::int32_t myIndex = 0;
    std::int32_t myAccumulatedX = 0;
    double myPreviousNPX = 0.0;
    double mySewnLength = 0.0;
    std::int32_t myStartBalanceX = 0;
    std::int32_t myStartBalanceY = 0;
    bool myResult = true;
    std::int32_t myMinX = 0;
    std::int32_t myMaxX = 0;
    std::int32_t mySkipCount = 0;
    bool myFinalize = true;
    bool mySideways = false;
    double myMaxBalanceX = 0.0;
    double myMaxBalanceY = 0.0;
};

double rangeMaximumOf(const PARI::ParameterPtr& range)
{
    double value = 0.0;
    if (!processorvalues::readDouble(range, value)) {
        return 0.0;
    }
    const PARI::VariantConstPtr max = range->getMaxValue();
    return max.isNull() || !max->isScalar() ? 0.0 : max->getDouble();
}

void CSegmentStitchBuilder::readSettings()
{
    double lower = 0.0;
    double upper = 0.0;
    myProcessor.getMachineRangeX(lower, upper);
    myMinX = toStitchUnits(lower);
    myMaxX = toStitchUnits(upper);
    const AElement* pattern = myArguments.walk->getCommandCreator().getPattern();
    if (pattern != nullptr) {
        processorvalues::readLong(pattern->AElement::getControlInput(ParamId::SEW_SKIP_STITCHES_COUNT), mySkipCount);
        std::int32_t finalize = 1;
        if (processorvalues::readLong(pattern->getProperty(ParamId::SEW_FINALIZE_PATTERN), finalize)) {
            myFinalize = finalize != 0;
        }
    }
    mySideways = myProcessor.isSidewayMotionRequired();
    myMaxBalanceX = rangeMaximumOf(
        processorvalues::parameterOf(myProcessor.findControlInputOperand(ParamId::SEW_MACHINE_RANGE_FFX)));
    myMaxBalanceY =
        rangeMaximumOf(processorvalues::parameterOf(myProcessor.findControlInputOperand(ParamId::SEW_MACHINE_RANGE_Y)));
}

bool CSegmentStitchBuilder::buildSegmentStitches()
{
    readSettings();
    std::int64_t& budget = *myArguments.budget;
    for (std::int32_t remaining = myArguments.repeatCount; remaining > 0 && budget > 0; --remaining) {
        const bool lastRepetition = remaining == 1;
        // A stop that falls on a skipped index starts the list again; every pass moves the index
        // on, so at most skip count + 1 passes reach a sewn index.
        std::int32_t passes = mySkipCount + 1;
        for (std::size_t at = 0; at < myCommands.size() && budget > 0; ++at) {
            --budget;
            bool restart = false;
            if (!copyForStitch(myCommands.at(at), lastRepetition, restart)) {
                if (restart && --passes > 0) {
                    at = static_cast<std::size_t>(-1);
                }
                continue;
            }
            const bool tapered = applyTapering();
            Stitch stitch = toStitchValues();
            const std::int32_t type = myWorking->getMyType();
            if (!isStopType(type)) {
                myResult = roundAndCheck() && myResult;
            }
            if (!mySideways && !(myProcessor.getCurrentOrientationAngle() > 0.0) && !isStopType(type) && !tapered) {
                clampStep(stitch.x);
            }
            addStitches(stitch, tapered, lastRepetition);
            ++myIndex;
        }
    }
    return myResult;
}

bool CSegmentStitchBuilder::copyForStitch(const RcCommandPtr& command, bool lastRepetition, bool& restart)
{
    restart = false;
    const std::int32_t type = command->getMyType();
    if (type == eStartSkip && myStartSeen && !myWorking.isNull()) {
        myWorking->incrementValues(command);
        myWorking->setMyType(eSew);
    } else {
        myWorking = CCommand::clone(command.get());
        myStartSeen = myStartSeen || type == eStartSkip;
    }
    myWorking->setMyBalanceX(command->getMyBalanceX());
    myWorking->setMyBalanceY(command->getMyBalanceY());
    const bool stop = myWorking->getMyType() == eStopSkip;
    bool ruleFlag = false;
    const bool skipped = myProcessor.applySkipStitches(mySkipCount, myIndex, myWorking, ruleFlag, stop);
    if ((stop && !lastRepetition) || skipped) {
        restart = ruleFlag;
        return false;
    }
    return true;
}

bool CSegmentStitchBuilder::applyTapering()
{
    AElement* element = myArguments.walk->getElementPointer().getElement();
    if (element == nullptr || element->findStateOutput(ParamId::SEW_TAPERING_IS_ACTIVE).isNull()) {
        return false;
    }
    mySewnLength += myWorking->getMyFFY();
    const double length =
        valueOr(processorvalues::parameterOf(element->findControlInput(ParamId::SEW_SEGMENT_LENGTH)), 0.0);
    double height = 0.0;
    if (AElement* segment = myArguments.walk->getCommandCreator().getSegment(); segment != nullptr) {
        segment->getScaledExtendY(height);
    }
    myArguments.walk->getCommandCreator().applyTapering(myWorking, length, mySewnLength, height);
    return true;
}

CSegmentStitchBuilder::Stitch CSegmentStitchBuilder::toStitchValues()
{
    Stitch stitch;
    const double npx = myWorking->getMyNPX();
    const double d = roundToGrid(npx - myPreviousNPX, 0.001);
    stitch.x = toStitchUnits(d + myWorking->getMyFFX());
    stitch.y = toStitchUnits(myWorking->getMyFFY());
    if (myArguments.connection && myWorking->getMyType() != eStartSkip) {
        stitch.balanceX = walkbounds::clampedInt(myArguments.connectionBalanceX, kIntMin, kIntMax);
        stitch.balanceY = walkbounds::clampedInt(myArguments.connectionBalanceY, kIntMin, kIntMax);
    } else {
        stitch.balanceX = toStitchUnits(myMaxBalanceX * myWorking->getMyBalanceX());
        stitch.balanceY = toStitchUnits(myMaxBalanceY * myWorking->getMyBalanceY());
    }
    myPreviousNPX = npx;
    return stitch;
}

void CSegmentStitchBuilder::clampStep(std::int32_t& step) const
{
    const std::int64_t reached = std::int64_t{myAccumulatedX} + step;
    if (reached < myMinX) {
        step = heldToRange(std::int64_t{myMinX} - myAccumulatedX);
    } else if (myMaxX < reached) {
        step = heldToRange(std::int64_t{myMaxX} - myAccumulatedX);
    }
}

bool CSegmentStitchBuilder::roundAndCheck() const
{
    const double npx = roundToGrid(myWorking->getMyNPX(), myProcessor.getSnapshotTolerance());
    return myArguments.ranges != nullptr && myArguments.ranges->contains(npx, kRangeTolerance);
}

void CSegmentStitchBuilder::add(const Stitch& stitch, bool skip, bool inRange)
{
    myArguments.segment->addStitch(stitch.x, stitch.y, static_cast<std::int16_t>(stitch.balanceX),
                                   static_cast<std::int16_t>(stitch.balanceY), skip, inRange);
}

void CSegmentStitchBuilder::addStitches(Stitch stitch, bool tapered, bool lastRepetition)
{
    const std::int32_t type = myWorking->getMyType();
    // A stop brings the needle back to where the segment started, unless it moves sideways.
    const auto closeAtStop = [&] {
        const std::int32_t before = myAccumulatedX;
        myAccumulatedX = heldToRange(std::int64_t{myAccumulatedX} + stitch.x);
        if (myAccumulatedX != 0 && !myArguments.sideway) {
            stitch.x = heldToRange(-std::int64_t{before});
            myAccumulatedX = 0;
        }
    };
    if (tapered) {
        if (isStopType(type)) {
            closeAtStop();
        } else {
            myAccumulatedX = heldToRange(std::int64_t{myAccumulatedX} + stitch.x);
        }
        add(stitch, type != eSew, myResult);
        return;
    }
    switch (type) {
    case eMove:
        myAccumulatedX = heldToRange(std::int64_t{myAccumulatedX} + stitch.x);
        add(stitch, true, myResult);
        return;
    case eStartSkip:
        add(stitch, true, myResult);
        myAccumulatedX = stitch.x;
        if (myArguments.firstSegment) {
            g_snapshotStartOffsetX = stitch.x;
            g_snapshotStartOffsetY = stitch.y;
        }
        myStartBalanceX = stitch.balanceX;
        myStartBalanceY = stitch.balanceY;
        return;
    case eStopSkip:
    case eStopSkipMove:
        closeAtStop();
        if (lastRepetition && myFinalize && myArguments.lastSegment) {
            add({heldToRange(std::int64_t{stitch.x} + g_snapshotStartOffsetX),
                 heldToRange(std::int64_t{stitch.y} + g_snapshotStartOffsetY),
                 heldToRange(std::int64_t{stitch.balanceX} + myStartBalanceX),
                 heldToRange(std::int64_t{stitch.balanceY} + myStartBalanceY)},
                false, true);
            add({heldToRange(-std::int64_t{g_snapshotStartOffsetX}), heldToRange(-std::int64_t{g_snapshotStartOffsetY}),
                 0, 0},
                true, true);
        } else {
            add(stitch, true, true);
        }
        return;
    default:
        myAccumulatedX = heldToRange(std::int64_t{myAccumulatedX} + stitch.x);
        add(stitch, false, myResult);
        return;
    }
}

// Positions a private walk at the element and turns the processor's snapshot mode on; the
// destructor turns it off. The sewing walk's pending command survives the rewind.
class CSnapshotWalk {
public:
    CSnapshotWalk(CProcessor& processor, AElement* combination, std::int32_t pattern, std::int32_t segment,
                  RcCommandPtr pending)
        : myProcessor(processor)
    {
        myWalk.setProcessor(&processor);
        myWalk.getCommandCreator().setWalkMode(1);
        myWalk.getElementPointer().setRoot(combination);
        myWalk.getElementPointer().setCyclic(false);
        myWalk.rewind(pattern, segment, -1, true);
        myPending = pending;
        myProcessor.enterSnapshotMode();
    }
    ~CSnapshotWalk() { myProcessor.leaveSnapshotMode(); }
    CSnapshotWalk(const CSnapshotWalk&) = delete;
    CSnapshotWalk& operator=(const CSnapshotWalk&) = delete;

    CProcessor::CCommandIterator& walk() { return myWalk; }
    const RcCommandPtr& pending() const { return myPending; }

    // The next command and whether it still belongs to what is asked for (see NOTE 2); false
    // at the end.
    bool next(RcCommandPtr& command, std::int32_t pattern, std::int32_t segment)
    {
        if (myBudget-- <= 0) {
            return false;
        }
        bool lastPattern = false;
        bool lastAction = false;
        bool endOfPattern = false;
        myWalk.getNextCommand(command, true, false, lastPattern, lastAction, endOfPattern);
        if (command.isNull()) {
            return false;
        }
        bool atEnd = lastPattern && endOfPattern;
        if (segment >= 0) {
            atEnd = lastAction;
        } else if (pattern >= 0) {
            atEnd = endOfPattern;
        }
        if (atEnd) {
            myEndSeen = true;
            return true;
        }
        return !myEndSeen;
    }

private:
    CProcessor& myProcessor;
    CProcessor::CCommandIterator myWalk;
    RcCommandPtr myPending;
    bool myEndSeen = false;
    // Guards against a tree whose walk never reaches its end (stored data).
    std::int32_t myBudget = walkbounds::kMaxSnapshotCommands;
};

} // namespace

std::int32_t CProcessor::getSnapshotRunCount()
{
    return g_snapshotRunCount;
}

void CProcessor::resetSnapshotStartOffsetsForTest()
{
    g_snapshotStartOffsetX = 0;
    g_snapshotStartOffsetY = 0;
}

void CProcessor::applyBalance(const AElement* element, const RcCommandPtr& command)
{
    if (element == nullptr || command.isNull()) {
        return;
    }
    const bool action = element->getType() == AElement::eAction;
    struct Axis {
        std::uint16_t balance, selective, marked;
        void (CCommand::*set)(float);
    };
    const Axis axes[] = {
        {ParamId::SEW_BALANCE_X, ParamId::SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X, ParamId::SEW_ACTION_HAS_TO_BE_X_BALANCED,
         &CCommand::setMyBalanceX},
        {ParamId::SEW_BALANCE_Y, ParamId::SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y, ParamId::SEW_ACTION_HAS_TO_BE_Y_BALANCED,
         &CCommand::setMyBalanceY},
    };
    for (const Axis& axis : axes) {
        if (action && !element->findProperty(axis.selective).isNull() && !element->hasProperty(axis.marked)) {
            continue;
        }
        double value = 0.0;
        if (processorvalues::readDouble(element->findControlInput(axis.balance), value)) {
            ((*command).*axis.set)(static_cast<float>(value));
        }
    }
}

bool CProcessor::getSnapshot(CCommandList& list, std::int32_t pattern, std::int32_t, std::int32_t segment)
{
    if (!myProcessed) {
        reportError(kSnapshotErrorNotProcessed, "CProcessor::getSnapshot()");
        return false;
    }
    TCSI_ASSERT(segment == -1);
    CSnapshotWalk snapshot(*this, itsCombination.get(), pattern, -1, myPendingCommand);
    RcCommandPtr command;
    while (snapshot.next(command, pattern, -1)) {
        AElement* element = snapshot.walk().getElementPointer().getElement();
        double repeats = 0.0;
        const std::int32_t level = element == nullptr ? 0 : element->getType();
        if (level == AElement::ePattern && command->getMyType() == ePatternOrigin) {
            command->setMyRunCount(element->getRepeatCountSnapshot(repeats));
            if (element->hasProperty(ParamId::SEW_PATTERN_TYPE)) {
                command->addProperty(element->getPropertyCopy(ParamId::SEW_PATTERN_TYPE));
            }
        } else if (level == AElement::eSegment && command->getMyType() == eSegmentOrigin) {
            command->setMyRunCount(element->getRepeatCountSnapshot(repeats));
        }
        applyBalance(element, command);
        list.append(CCommand::clone(command.get()));
    }
    myPendingCommand = snapshot.pending();
    return true;
}

namespace {

// The state of the visual snapshot's walk from one command to the next.
struct VisualWalkState {
    std::int32_t patternCounter = -1;
    std::int32_t segmentCounter = -1;
    AElement* pattern = nullptr;
    MSBI::CSewCombinationStitches::PatternPtr patternEntry;
    MSBI::CSewPatternStitches::SegmentPtr segmentEntry;
    bool selected = false;
    bool angleFlag = false;
    bool sidewayProperty = false;
    bool connection = false;
    double connectionOffsetX = 0.0;
    double connectionOffsetY = 0.0;
    double connectionBalanceX = 0.0;
    double connectionBalanceY = 0.0;
    double elongationRatio = 1.0;
    double repeatScale = 1.0;
    double patternAngle = 0.0;
    std::int32_t repeatCount = 1;
    CCommandList local;
    std::int64_t stitchBudget = walkbounds::kMaxSnapshotStitches;
};

// The next pattern after the connection pattern, cyclically, that is no sequence pattern; null
// when there is none.
const AElement* connectionTarget(const AElement& combination, std::int32_t index)
{
    const std::int32_t count = combination.getChildCount();
    for (std::int32_t step = 1; step <= count; ++step) {
        const ElementPtr candidate = combination.getChild((index + step) % count);
        if (candidate.isNull()) {
            continue;
        }
        const std::int32_t type = patternTypeOrZero(candidate.get());
        if (type != kSnapshotPassedType && type != kSnapshotBreakType && type != kSnapshotMarkType) {
            return candidate.get();
        }
    }
    return nullptr;
}

void addClone(PARI::CReadParamSet& set, const PARI::ParameterPtr& parameter)
{
    if (!parameter.isNull()) {
        set.addParameter(parameter->clone());
    }
}

PARI::ParameterPtr newBoolParameter(std::uint16_t id, bool value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

// The pattern entry's parameter set and the connection, sideway and angle state of the walk.
PARI::CReadParamSet patternEntryParameters(VisualWalkState& state, const AElement& combination, double baseAngle)
{
    AElement* pattern = state.pattern;
    PARI::CReadParamSet set;
    addClone(set, pattern->getProperty(ParamId::SEW_PATTERN_TYPE));
    state.connection = patternTypeOrZero(pattern) == kSnapshotConnectionType;
    state.connectionOffsetX = state.connectionOffsetY = 0.0;
    state.connectionBalanceX = state.connectionBalanceY = 0.0;
    if (state.connection) {
        if (const AElement* target = connectionTarget(combination, state.patternCounter); target != nullptr) {
            state.connectionOffsetX = valueOr(target->getProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_X), 0.0);
            state.connectionBalanceX = valueOr(target->getProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X), 0.0);
            state.connectionOffsetY = valueOr(target->getProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_Y), 0.0);
            state.connectionBalanceY = valueOr(target->getProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y), 0.0);
        }
    }
    const PARI::ParameterPtr sideway = pattern->getProperty(ParamId::SEW_PATTERN_HAS_SIDEWAY_MOTION);
    bool sidewayAdded = false;
    if (valueOr(sideway, 0.0) != 0.0 && !state.connection) {
        addClone(set, sideway);
        sidewayAdded = true;
        state.sidewayProperty = true;
    }
    state.angleFlag = baseAngle != 0.0 || patternAngleOf(pattern, state.connection) != 0.0;
    if (state.angleFlag && !state.connection && !sidewayAdded) {
        set.addParameter(newBoolParameter(ParamId::SEW_PATTERN_HAS_SIDEWAY_MOTION, true));
    }
    const PARI::ParameterPtr penetration =
        processorvalues::parameterOf(pattern->AElement::getStateOutput(ParamId::SEW_PATTERN_SHOW_PENETRATION_POINT));
    double shown = 0.0;
    if (processorvalues::readDouble(penetration, shown)) {
        addClone(set, penetration);
    } else {
        set.addParameter(newBoolParameter(ParamId::SEW_PATTERN_SHOW_PENETRATION_POINT, false));
    }
    return set;
}

void enterPattern(VisualWalkState& state, AElement* pattern, const AElement& combination, double baseAngle,
                  MSBI::CSewCombinationStitches& stitches)
{
    ++state.patternCounter;
    state.segmentCounter = -1;
    state.segmentEntry = MSBI::CSewPatternStitches::SegmentPtr();
    state.pattern = pattern;
    state.elongationRatio = 1.0;
    double wanted = 0.0;
    const double made = pattern->getElongationSizeFactor();
    if (processorvalues::readDouble(pattern->AElement::getControlInput(ParamId::SEW_ELONGATION_SIZE_FACTOR), wanted) &&
        made > 0.0 && std::fabs(made - wanted) >= kElongationTolerance) {
        state.elongationRatio = wanted / made;
    }
    const PARI::CReadParamSet parameters = patternEntryParameters(state, combination, baseAngle);
    double repeats = 0.0;
    const auto repeatCount = static_cast<std::uint16_t>(pattern->getRepeatCountSnapshot(repeats));
    state.patternEntry = stitches.addPattern(static_cast<std::uint16_t>(state.patternCounter), repeatCount, parameters,
                                             pattern->getTitle());
}

void enterSegment(VisualWalkState& state, AElement* segment, const RcCommandPtr& command)
{
    ++state.segmentCounter;
    state.segmentEntry = MSBI::CSewPatternStitches::SegmentPtr();
    state.selected = false;
    state.local.clear();
    if (state.pattern == nullptr || segment == nullptr) {
        return;
    }
    state.patternAngle = patternAngleOf(state.pattern, state.connection);
    double repeats = 0.0;
    std::int32_t count = segment->getRepeatCountSnapshot(repeats);
    state.repeatScale =
        segment->hasProperty(ParamId::SEW_DYNAMIC_FEED_RANGE) && count > 0 && repeats > 0.0 ? repeats / count : 1.0;
    if (state.connection) {
        count = 1;
    }
    state.repeatCount = count;
    command->setMyRunCount(count);
    if (state.patternEntry.isNull()) {
        return;
    }
    const std::int32_t segments = state.pattern->getChildCount();
    const bool mirrored = state.pattern->isMirroredVertical(false);
    const auto mirror = [&](std::int32_t index) { return mirrored ? segments - index - 1 : index; };
    std::int32_t index = mirror(state.segmentCounter);
    std::int32_t sibling = 0;
    const bool hasSibling =
        segments > 1 && processorvalues::readLong(
                            state.pattern->AElement::getControlInput(ParamId::SEW_PATTERN_SIBLING_INDEX), sibling);
    if (hasSibling) {
        if (index != sibling) {
            return;
        }
        index = 0;
    }
    state.selected = true;
    state.segmentEntry = state.patternEntry->addSegment(static_cast<std::uint16_t>(index),
                                                        static_cast<std::uint16_t>(count), segment->getTitle());
}

} // namespace

bool CProcessor::getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment,
                                         MSBI::CSewCombinationStitches* stitches, const PARI::ParameterConstPtr& ranges,
                                         bool* inRange, std::int32_t, std::int32_t)
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                                 "USP::CProcessor::getVisualStitchSnapshot()");
    ++g_snapshotRunCount;
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing, "snapshot  runCount = ", g_snapshotRunCount,
                       "   CProcessor::getVisualStitchSnapshot( aPatternIndex = ", pattern,
                       "  aSegmentIndex = ", segment);
    }
    if (!myProcessed) {
        reportError(kSnapshotErrorNotProcessed, "CProcessor::getVisualStitchSnapshot()");
        return false;
    }
    // The caller's container is where the snapshot goes; without one there is nothing to fill.
    if (stitches == nullptr) {
        return false;
    }
    VisualWalkState state;
    state.patternCounter = pattern >= 0 ? pattern - 1 : pattern;
    const bool allPatterns = pattern < 0;
    double baseAngle = 0.0;
    processorvalues::readDouble(findControlInputOperand(ParamId::SEW_COMBINATION_ORIENTATION_ANGLE), baseAngle);
    if (mySnapshotStitches.isNull()) {
        mySnapshotStitches = MMU::CRcPtr<MSBI::CSewCombinationStitches>(new MSBI::CSewCombinationStitches);
    }
    stitches->clear();
    mySnapshotStitches->clear();

    CSnapshotWalk snapshot(*this, itsCombination.get(), pattern, segment, myPendingCommand);
    myCommandList.clear();

    BTI::CRangeVector<double> rangeVector;
    const PARI::VariantConstPtr rangeValue =
        ranges.isNull() ? PARI::VariantConstPtr() : ranges->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (!rangeValue.isNull() && rangeValue->isDoubleVector()) {
        rangeVector.setBounds(rangeValue->getDoubleVector());
        if (rangeVector.isEmpty() && inRange != nullptr) {
            *inRange = false;
        }
    }

    std::string title = "undefined";
    if (const char* own = itsCombination->getTitle(); own != nullptr && *own != '\0') {
        title = own;
    }
    stitches->setName(title);
    mySnapshotStitches->setName(title);
    stitches->setStretchable(allPatterns);

    RcCommandPtr command;
    while (snapshot.next(command, pattern, segment)) {
        command->setMyFFY(command->getMyFFY() * state.elongationRatio * state.repeatScale);
        AElement* element = snapshot.walk().getElementPointer().getElement();
        switch (command->getMyType()) {
        case ePatternOrigin:
            if (element != nullptr && element->getType() == AElement::ePattern) {
                enterPattern(state, element, *itsCombination, baseAngle, *stitches);
            }
            continue;
        case eSegmentOrigin:
            enterSegment(state, element != nullptr && element->getType() == AElement::eSegment ? element : nullptr,
                         command);
            continue;
        default:
            break;
        }
        if (state.segmentEntry.isNull() || !state.selected || command->getMyIsSecuringStitch()) {
            continue;
        }
        command->setMyOrientationAngle(baseAngle + state.patternAngle);
        command->setMyIsConcatenationStitch(false);
        snapshot.walk().applyOrientationAngle(command, RcCommandPtr());
        if (state.connection && command->getMyType() != eStartSkip) {
            command->setMyFFX(state.connectionOffsetX / 1000.0);
            command->setMyFFY(state.connectionOffsetY / 1000.0);
        } else {
            applyBalance(element, command);
        }
        myCommandList.append(command);
        state.local.append(command);
        if (!isStopType(command->getMyType())) {
            continue;
        }
        SegmentStitchArguments arguments;
        arguments.segment = state.segmentEntry;
        arguments.repeatCount = state.repeatCount;
        arguments.walk = &snapshot.walk();
        arguments.firstSegment = snapshot.walk().isAtFirstSegment();
        arguments.lastSegment = snapshot.walk().isAtLastSegment(false);
        arguments.ranges = &rangeVector;
        arguments.sideway = state.sidewayProperty || state.angleFlag;
        arguments.connection = state.connection;
        arguments.connectionBalanceX = state.connectionBalanceX;
        arguments.connectionBalanceY = state.connectionBalanceY;
        arguments.budget = &state.stitchBudget;
        const bool result = CSegmentStitchBuilder(*this, state.local, arguments).buildSegmentStitches();
        if (state.stitchBudget <= 0) {
            g_trace.line(TCSI::kTraceError, "CProcessor::getVisualStitchSnapshot()   the snapshot of ", title.c_str(),
                         " stops at its bound of stitches");
            break;
        }
        if (inRange != nullptr) {
            *inRange = result;
        }
        state.local.clear();
    }
    myPendingCommand = snapshot.pending();
    // The processor lives as long as the program: its own container goes with the walk, so that no
    // stitch container outlives the end of the program (the stitch pools check that at exit).
    mySnapshotStitches = MMU::CRcPtr<MSBI::CSewCombinationStitches>();
    return true;
}

} // namespace USP

// NOTE 1: a segment's commands become stitches as steps in thousandths of a millimetre. The
// segment is walked once per repetition; a later start is summed into the stop before it so that
// the repetitions join, and only the last repetition's stop closes the segment. A stop brings the
// needle back to the segment's start X unless the pattern moves sideways, and the last stop of a
// finalised pattern returns to where its first segment started, with the start offsets, which are
// class-wide and kept between calls so that the display can join one snapshot to the next.
//
// NOTE 2: the end of what is asked for is the end of the segment (segment given), of the pattern
// (pattern given) or of the last pattern. Commands go on being taken while the walk stays at that
// end (the closing commands of the last action) and stop at the first one beyond it.
//
// NOTE 3: a segment is walked once per repetition, and its count comes from outside (stored, or
// computed from lengths that were). The stitches of one snapshot are counted against
// kMaxSnapshotStitches: at the bound the snapshot stops, with an Error, whatever the counts say.

/*
 * Turns the current element of the pattern tree into commands, handed out one per getNext call.
 * setElement loads scaling, lettering and securing counts for an element, and getNext then serves,
 * in this order, a securing run in progress, the stop skip that follows a concatenation stitch, or
 * the element's own command. A securing run holds back the command that triggered it and releases
 * it after the last securing stitch. X is tracked twice, as a design coordinate and as an absolute
 * position, and the placement functions convert the first into the second. A processor and an
 * element position must be set before getNext is called.
 */
#include "stitch_processor/USP/commands/CCommandCreator.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/elements/CCoordinatePair.h"
#include "stitch_processor/USP/elements/CFloatPoint.h"
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/elements/IElementPosition.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/elements/IRepeatCondition.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>
#include <cmath>

namespace USP {

// Static, so all creators play the same securing stitches; each keeps its own index into the list.
// Replacing the list through one creator changes what the others play.
CCommandList CCommandCreator::mySecuringData;

namespace {

// These stand in for each side of the machine range that is not supplied, and they bound the
// fallback command in getNext.
constexpr double kNoMachineRangeLower = -10000.0;
constexpr double kNoMachineRangeUpper = 10000.0;
// A fixed limit that getMyAbsoluteX applies on top of the adjustable myLowerX and myUpperX.
constexpr double kAbsoluteXLimit = 4.5;
constexpr std::int32_t kSequenceOpenerType = 31;
constexpr std::int32_t kConnectionPatternType = 44;
// The feeds add up to zero, so the run ends where it began: the Y position goes 0.125, -0.125,
// 0.125, -0.125, 0.
constexpr double kDefaultSecuringFeeds[] = {0.125, -0.25, 0.25, -0.25, 0.125};

// The parts as the creator's trace lines write them: texts, numbers as doubles, switches as bools.
const char* tracePart(const char* text)
{
    return text;
}
double tracePart(double value)
{
    return value;
}
bool tracePart(bool value)
{
    return value;
}

template <class... Parts>
void traceCreator(std::int32_t level, std::int32_t category, const Parts&... parts)
{
    g_trace.lineIn(level, category, tracePart(parts)...);
}

// The TEMP value with fall-through; null when there is none.
template <class Pointer>
PARI::VariantConstPtr creatorValue(const Pointer& parameter)
{
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return PARI::VariantConstPtr();
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
}

// On failure value stays as the caller set it, so callers preset their default, such as 1.0 for a
// scale or 0.0 for a length. The result tells whether a value was found.
bool operandValue(const OperandPtr& operand, double& value)
{
    double result = 0.0;
    if (operand.isNull() || !operand->getValue(&result)) {
        return false;
    }
    value = result;
    return true;
}

// Returns whether the property has a value, not the value itself, so callers that want "present
// and true" must test both.
bool propertyBool(const AElement* element, std::uint16_t id, bool& value)
{
    if (element == nullptr) {
        return false;
    }
    PARI::VariantConstPtr variant = creatorValue(element->getProperty(id));
    if (variant.isNull()) {
        return false;
    }
    value = variant->getBool();
    return true;
}

// Leaves type unchanged when it returns false; a caller that reuses the variable must check the
// result before comparing.
bool patternType(const AElement* pattern, std::int32_t& type)
{
    if (pattern == nullptr) {
        return false;
    }
    PARI::VariantConstPtr variant = creatorValue(pattern->getProperty(ParamId::SEW_PATTERN_TYPE));
    if (variant.isNull()) {
        return false;
    }
    type = variant->getLong();
    return true;
}

// Covers the three tree-level markers, whose X applyTapering leaves alone. eSewOrigin is not among
// them.
bool isOrigin(std::int32_t type)
{
    return type == eCombinationOrigin || type == ePatternOrigin || type == eSegmentOrigin;
}

} // namespace

// Leaves iter as it is. startRun sets it to 0 before the first stitch, as do the callers that load
// new data or a new pattern.
void CSecuringControl::reset()
{
    myActive = false;
    myStartX = 0.0;
    myMarkBreak = true;
    myPendingAtStart = 0;
    myPendingAtEnd = 0;
    myHeldCommand = RcCommandPtr();
}

// ---------------------------------------------------------------------------------------------
// Life cycle

CCommandCreator::CCommandCreator(bool combinationMode)
{
    reset(combinationMode);
}

CCommandCreator::~CCommandCreator() = default;

CCommandCreator::CCommandCreator(const CCommandCreator& other)
{
    copyFrom(other);
}

CCommandCreator& CCommandCreator::operator=(const CCommandCreator& other)
{
    if (&other != this) {
        copyFrom(other);
    }
    return *this;
}

// The element and processor pointers are borrowed, and the held and concatenation commands are
// shared by reference. Copy and source therefore walk the same tree, and a change to a shared
// command shows in both.
void CCommandCreator::copyFrom(const CCommandCreator& other)
{
    myConcatenation = other.myConcatenation;
    myAbsoluteX = other.myAbsoluteX;
    myDesignX = other.myDesignX;
    myAccumulatedFFY = other.myAccumulatedFFY;
    myLettering = other.myLettering;
    myCommandCount = other.myCommandCount;
    myWalkMode = other.myWalkMode;
    myCommandsMade = other.myCommandsMade;
    myDesignMin = other.myDesignMin;
    myDesignMax = other.myDesignMax;
    myElementPosition = other.myElementPosition;
    myActionSkip = other.myActionSkip;
    myCombinationMode = other.myCombinationMode;
    myRestartX = other.myRestartX;
    myAccumulatedX = other.myAccumulatedX;
    mySegmentCount = other.mySegmentCount;
    mySegmentIndex = other.mySegmentIndex;
    myProcessor = other.myProcessor;
    myLastAbsoluteX = other.myLastAbsoluteX;
    myRefExtX = other.myRefExtX;
    myRefOffX = other.myRefOffX;
    mySMSC = other.mySMSC;
    myScaleX = other.myScaleX;
    myScalerX = other.myScalerX;
    myScalerY = other.myScalerY;
    myLowerX = other.myLowerX;
    myUpperX = other.myUpperX;
    myTranslatorX = other.myTranslatorX;
    myElement = other.myElement;
    myPattern = other.myPattern;
    mySegment = other.mySegment;
}

// Puts the creator into a state with nothing pending: the command count is 1 but there is no
// element. The -10 to 10 ranges hold until setXRange and takeScaling supply others. The processor,
// the walk mode and the restart flag are not touched and carry over.
void CCommandCreator::reset(bool combinationMode)
{
    myAbsoluteX = 0.0;
    myDesignX = 0.0;
    myLettering = CLetteringState();
    myDesignMin = -10.0;
    myDesignMax = 10.0;
    myAccumulatedX = 0.0;
    myLastAbsoluteX = 0.0;
    myRefExtX = OperandPtr();
    myRefOffX = OperandPtr();
    myScaleX = 1.0;
    myScalerX = OperandPtr();
    myScalerY = OperandPtr();
    myLowerX = -10.0;
    myUpperX = 10.0;
    myTranslatorX = OperandPtr();
    myCommandCount = 1;
    myCommandsMade = 0;
    myConcatenation = CConcatenationState();
    mySMSC.reset();
    mySegmentIndex = -1;
    mySegmentCount = 0;
    myElement = nullptr;
    myPattern = nullptr;
    mySegment = nullptr;
    myElementPosition = nullptr;
    myCombinationMode = combinationMode ? 1 : 0;
}

void CCommandCreator::setProcessor(IProcessor* processor)
{
    TCSI_ASSERT(processor != nullptr);
    myProcessor = processor;
}

// ---------------------------------------------------------------------------------------------
// The current element

std::int32_t CCommandCreator::commandTypeOf(const AElement* element)
{
    // Tree levels map directly to their origin markers; an action gets its type from its place
    // among its siblings. In a segment of five children, index 0 is the start skip, 1 to 3 are
    // stitches and 4 is the stop skip. The first index is tested first, so an only child is a
    // start skip.
    switch (element->getType()) {
    case AElement::eCombination:
        return eCombinationOrigin;
    case AElement::ePattern:
        return ePatternOrigin;
    case AElement::eSegment:
        return eSegmentOrigin;
    default:
        break;
    }
    const AElement* segment = element->getParent();
    if (segment == nullptr) {
        // An action without a parent yields 0, which the CCommand constructor rejects with an
        // assertion.
        return 0;
    }
    const std::int32_t index = segment->getChildIndex(element);
    if (index == 0) {
        return eStartSkip;
    }
    if (index == segment->getChildCount() - 1) {
        return eStopSkip;
    }
    return eSew;
}

// Must run for each element before its commands are fetched, and parents should come before
// children, because an action uses the pattern, segment and scaling left by the levels above it.
void CCommandCreator::setElement(AElement* element, IElementPosition* position)
{
    myElementPosition = position;
    // Setting the same element again updates just the position. The command counters stay, so an
    // element already served does not produce a second command.
    if (element != nullptr && element == myElement) {
        return;
    }
    myElement = element;
    if (element == nullptr) {
        return;
    }
    // A walk may begin at a segment. Its pattern is then loaded first, since the segment index is
    // computed from myPattern and would otherwise stay unset.
    if (element->getType() == AElement::eSegment && myPattern == nullptr && element->getParent() != nullptr) {
        setPatternAndSegment(element->getParent());
        takeScaling(element->getParent());
    }
    setPatternAndSegment(element);
    takeScaling(element);
    const std::int32_t type = element->getType();
    if (type == AElement::eAction) {
        bool skip = false;
        // Refreshed by actions alone; the other levels leave the last action's flag standing.
        myActionSkip = propertyBool(element, ParamId::SEW_ACTION_SKIP, skip) && skip;
    }
    // Each newly set pattern begins with a fresh, armed concatenation state and its own securing
    // counts, so nothing recorded for the pattern before it carries over.
    if (type == AElement::ePattern) {
        myConcatenation = CConcatenationState();
        myConcatenation.armed = true;
        setPendingCounts(element);
    }
    if (myCombinationMode != 0 && (type == AElement::ePattern || type == AElement::eCombination)) {
        takeLettering(element);
    }
    // Allows exactly one command for the new element; elementCommand counts it off.
    myCommandCount = 1;
    myCommandsMade = 0;
}

// Entering a level clears what lies below it: a combination drops pattern and segment, a pattern
// drops the segment. The index -1 means "no segment yet". Actions change nothing here.
void CCommandCreator::setPatternAndSegment(AElement* element)
{
    switch (element->getType()) {
    case AElement::eCombination:
        myPattern = nullptr;
        mySegment = nullptr;
        mySegmentCount = 0;
        mySegmentIndex = -1;
        break;
    case AElement::ePattern:
        myPattern = element;
        mySegment = nullptr;
        mySegmentCount = element->getChildCount();
        mySegmentIndex = -1;
        break;
    case AElement::eSegment:
        mySegment = element;
        if (myPattern != nullptr) {
            mySegmentIndex = myPattern->getChildIndex(element);
        }
        break;
    default:
        break;
    }
}

// True while another getNext call has something to deliver: the element's own command, the rest of
// a securing run including its held command, or the stop skip still owed after a concatenation
// stitch.
bool CCommandCreator::isElementPending() const
{
    return (myElement != nullptr && myCommandsMade < myCommandCount) || mySMSC.myActive ||
           (myConcatenation.armed && myConcatenation.stitchDone);
}

// The command becomes the concatenation reference and its X the start that the closing stitch
// returns to. myLastCommand is not changed.
void CCommandCreator::setLastCommand(const RcCommandPtr& command)
{
    if (command.isNull()) {
        return;
    }
    setConcatenationStartX(command->getMyNPX());
    myConcatenation.command = command;
}

// Keeps the pattern's origin equal to the recorded start. Writing startX directly would let the
// two drift apart.
void CCommandCreator::setConcatenationStartX(double x)
{
    myConcatenation.startX = x;
    if (myPattern != nullptr) {
        myPattern->setOriginX(x);
    }
}

// ---------------------------------------------------------------------------------------------
// Reads through the processor

bool CCommandCreator::isCombinationModeActive()
{
    PARI::ParameterConstPtr input;
    myProcessor->getControlInput(input, ParamId::SEW_MODE_IS_COMBINATION);
    PARI::VariantConstPtr value = creatorValue(input);
    return !value.isNull() && value->getBool();
}

bool CCommandCreator::readFinalize(bool aSilent)
{
    PARI::ParameterConstPtr output;
    myProcessor->getStateOutput(output, ParamId::SEW_FINALIZE_PATTERN);
    PARI::VariantConstPtr value = creatorValue(output);
    // In a silent walk through a combination the pattern's own property replaces the processor's
    // output, even when that property has no value. The result is then true, as for any missing
    // value.
    if (aSilent && myPattern != nullptr && isCombinationModeActive()) {
        value = creatorValue(myPattern->getProperty(ParamId::SEW_FINALIZE_PATTERN));
    }
    return value.isNull() || value->getBool();
}

void CCommandCreator::machineRangeX(double& lower, double& upper)
{
    // Each side falls back by itself, so a range that has just a minimum keeps 10000 as its upper
    // bound.
    lower = kNoMachineRangeLower;
    upper = kNoMachineRangeUpper;
    if (myProcessor == nullptr) {
        return;
    }
    PARI::ParameterConstPtr range;
    myProcessor->getControlInput(range, ParamId::SEW_MACHINE_RANGE_X);
    if (range.isNull()) {
        return;
    }
    PARI::VariantConstPtr minimum = range->getMinValue();
    PARI::VariantConstPtr maximum = range->getMaxValue();
    if (!minimum.isNull()) {
        lower = minimum->getDouble();
    }
    if (!maximum.isNull()) {
        upper = maximum->getDouble();
    }
}

template <class Sum>
void CCommandCreator::addOrientationAngleInputs(Sum& sum)
{
    // Inputs without a value add nothing. The sum has the caller's type: concatenationStep passes
    // a float for the closing stitch and a double for the pattern's start.
    for (const std::uint16_t id :
         {ParamId::SEW_PATTERN_ORIENTATION_ANGLE, ParamId::SEW_COMBINATION_ORIENTATION_ANGLE}) {
        PARI::ParameterConstPtr input;
        myProcessor->getControlInput(input, id);
        PARI::VariantConstPtr value = creatorValue(input);
        if (!value.isNull()) {
            sum += value->getFloat();
        }
    }
}

bool CCommandCreator::isConnectionPattern() const
{
    if (myElement == nullptr) {
        return false;
    }
    PARI::VariantConstPtr value = creatorValue(myElement->findProperty(ParamId::SEW_PATTERN_TYPE));
    return !value.isNull() && value->getLong() == kConnectionPatternType;
}

// Marks just the command it is given. The trace describes the recorded concatenation command, with
// type 0 when there is none.
void CCommandCreator::markConnecting(const RcCommandPtr& command)
{
    traceCreator(TCSI::kTraceInfo, TCSI::kCategoryOut,
                 "pC->setMyIsConnectingStitch(true)  --->    pC = USP::CCommand::create( ",
                 CCommand::typeName(myConcatenation.command.isNull() ? 0 : myConcatenation.command->getMyType()), " , ",
                 myConcatenation.startX, " , ", myLastAbsoluteX - myConcatenation.startX, " , 0.0 )");
    command->setMyIsConnectingStitch(true);
}

// ---------------------------------------------------------------------------------------------
// The next command

RcCommandPtr CCommandCreator::emergency(const RcCommandPtr& emergencyCommand, const char* text)
{
    traceCreator(TCSI::kTraceError, TCSI::kCategoryDefault, text);
    if (emergencyCommand.isNull()) {
        traceCreator(TCSI::kTraceError, TCSI::kCategoryDefault,
                     "CCommandCreator::getNext() pCommandForEmergencyOnly.isNull() !!!!");
        TCSI::assertionFailed(__FILE__, __LINE__);
    }
    traceCreator(TCSI::kTraceWarning, TCSI::kCategoryDefault,
                 "CCommandCreator::getNext()  pCommandForEmergencyOnly used instead of pC");
    return emergencyCommand;
}

// Used once a securing run has been started or rewound. The nested getNext sees the active run and
// returns its next stitch, or the held command when the securing list is empty.
RcCommandPtr CCommandCreator::recurse(bool aSilent, bool aUpdatingFadeAndBreak, const RcCommandPtr& emergencyCommand,
                                      const char* text)
{
    RcCommandPtr command = getNext(aSilent, aUpdatingFadeAndBreak);
    return command.isNull() ? emergency(emergencyCommand, text) : command;
}

// Returns null in the ordinary course just when nothing is pending for the element; failures
// inside a step go through emergency instead.
RcCommandPtr CCommandCreator::getNext(bool aSilent, bool aUpdatingFadeAndBreak)
{
    if (myElementPosition == nullptr) {
        traceCreator(TCSI::kTraceError, TCSI::kCategoryDefault,
                     "CCommandCreator::getNext()   myElementPosition = 0 !!!! ");
        TCSI::assertionFailed(__FILE__, __LINE__);
    }
    TCSI_ASSERT(myProcessor != nullptr);
    // Made up front, so each later step has a command to fall back on.
    RcCommandPtr emergencyCommand;
    CCommand::create(emergencyCommand, eSew, 0.0, 0.0, 0.0, kNoMachineRangeLower, kNoMachineRangeUpper, 0.0);
    if (emergencyCommand.isNull()) {
        traceCreator(TCSI::kTraceError, TCSI::kCategoryDefault,
                     "CCommandCreator::getNext()  USP::RcCommandPtr pCommandForEmergencyOnly = "
                     "USP::CCommand::create(USP::eSew,0.0,0.0,0.0,-10000,10000,0.0);  failed");
    }
    const bool finalize = readFinalize(aSilent);
    // The active run comes first, because the command it holds has to follow its stitches before
    // anything new is made.
    if (mySMSC.myActive) {
        return activeRun(aSilent, aUpdatingFadeAndBreak, emergencyCommand);
    }
    // Outside combination mode, enabled pattern breaks cancel the securing still due at the
    // pattern's start. A run already under way has returned above and keeps its count.
    if (myCombinationMode == 0 && CProcessor::isPatternBreakEnabled()) {
        mySMSC.myPendingAtStart = 0;
    }
    if (myConcatenation.armed && myConcatenation.stitchDone) {
        return closingStopSkip(aSilent, aUpdatingFadeAndBreak, emergencyCommand);
    }
    return elementCommand(aSilent, aUpdatingFadeAndBreak, finalize, emergencyCommand);
}

// Delivers the stop skip whose place the concatenation stitch took. It leads from the recorded
// start back to 0: with startX 1.5 the command has X 0 and distance -1.5.
RcCommandPtr CCommandCreator::closingStopSkip(bool aSilent, bool aUpdatingFadeAndBreak,
                                              const RcCommandPtr& emergencyCommand)
{
    // Cleared before anything else, so the next getNext call does not come back here, and a
    // securing run started below is not mistaken for a second closing.
    myConcatenation.armed = false;
    myConcatenation.stitchDone = false;
    myConcatenation.startRecorded = false;
    double lower = 0.0;
    double upper = 0.0;
    machineRangeX(lower, upper);
    RcCommandPtr command;
    CCommand::create(command, eStopSkip, 0.0, -myConcatenation.startX, 0.0, lower, upper, 0.0);
    if (myPattern != nullptr) {
        myPattern->setOriginX(myConcatenation.startX);
    }
    if (!command.isNull()) {
        command->setMyIsConcatenationStitch(true);
        // Uses the angle stored with the concatenation stitch, so stitch and stop skip agree.
        command->setMyOrientationAngle(static_cast<float>(myConcatenation.angle));
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryOut,
                     "pC->setMyIsConcatenationStitch(true)  --->    pC = USP::CCommand::create( ",
                     CCommand::typeName(myConcatenation.command.isNull() ? 0 : myConcatenation.command->getMyType()),
                     " , ", myConcatenation.startX, " , ", myLastAbsoluteX - myConcatenation.startX, " , 0.0 )");
        if (isConnectionPattern()) {
            markConnecting(command);
        }
    }
    // When securing is due, the stop skip becomes the held command and this call returns the first
    // securing stitch instead.
    if (triggerAtStopSkip(command, aSilent, aUpdatingFadeAndBreak)) {
        return recurse(aSilent, aUpdatingFadeAndBreak, emergencyCommand,
                       "CCommandCreator::getNext()  recursive call returned pCommand.isNull() !!!!   position: // "
                       "diese securingStitches kommen OnTheFly rein....");
    }
    if (command.isNull()) {
        return emergency(emergencyCommand, "CCommandCreator::getNext()  pC.isNull on else path of -- trigger "
                                           "Securing stitch in combi mode before stopSkip");
    }
    return command;
}

RcCommandPtr CCommandCreator::elementCommand(bool aSilent, bool aUpdatingFadeAndBreak, bool finalize,
                                             const RcCommandPtr& emergencyCommand)
{
    if (!isElementPending()) {
        return RcCommandPtr();
    }
    // Read before the command is made, since makeElementCommand moves the absolute X. This is the
    // position the needle stands at when a concatenation stitch or a securing run begins.
    const double prevX = getMyAbsoluteX();
    RcCommandPtr command = makeElementCommand();
    if (myConcatenation.armed && !myConcatenation.stitchDone) {
        // Stored stitch data can lead here without a command: fall back like every other step.
        if (command.isNull()) {
            return emergency(emergencyCommand,
                             "CCommandCreator::getNext()  pC.isNull on CONCATENATION STITCH   >>>>>>> START CS  --> "
                             "hier muss der CS berechnet und ausgelöst werden.  next pC->getType() will fail!!!!");
        }
        concatenationStep(command, aSilent, aUpdatingFadeAndBreak, finalize, prevX);
    }
    // Comes after concatenationStep, which may have turned the stop skip into a stitch and marked
    // it done; securing is then left to closingStopSkip.
    triggerAtElement(command, aSilent, aUpdatingFadeAndBreak, prevX);
    // Counted before a run takes over: the element's command is already made and will come out as
    // the held command.
    ++myCommandsMade;
    if (mySMSC.myActive) {
        return recurse(aSilent, aUpdatingFadeAndBreak, emergencyCommand,
                       "CCommandCreator::getNext()  recursive call returned pCommand.isNull() !!!!   position: if( "
                       "mySMSC.getMyActive() )");
    }
    if (command.isNull()) {
        return emergency(emergencyCommand, "CCommandCreator::getNext()  pC.isNull at very end of the methode");
    }
    // A stitch that goes out without starting a run ends the chance for securing at the start.
    // This has to precede the retyping below, after which a skipped stitch would no longer be
    // eSew.
    if (mySMSC.myPendingAtStart != 0 && command->getMyType() == eSew) {
        mySMSC.myPendingAtStart = 0;
    }
    // Skipped actions keep their coordinates and change type alone: stitch to move, stop skip to
    // its move form. A start skip stays as it is.
    if (myActionSkip) {
        if (command->getMyType() == eSew) {
            command->setMyType(eMove);
        } else if (command->getMyType() == eStopSkip) {
            command->setMyType(eStopSkipMove);
        }
    }
    return command;
}

// Looks the position up in the processor's combination, not in myElement. It is true for the last
// child of the segment, the one commandTypeOf makes a stop skip, and false when a level cannot be
// found.
bool CCommandCreator::isLastStitchOfSegment()
{
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    myElementPosition->getPosition(pattern, segment, action);
    ElementPtr combination;
    myProcessor->getCombination(combination);
    if (combination.isNull()) {
        return false;
    }
    ElementPtr patternElement = combination->getChild(pattern);
    if (patternElement.isNull()) {
        return false;
    }
    ElementPtr segmentElement = patternElement->getChild(segment);
    if (segmentElement.isNull() || segmentElement->getChildCount() < 1) {
        return false;
    }
    return action == segmentElement->getChildCount() - 1;
}

// Either replaces the command at the pattern's end with the stitch that closes the pattern, or
// records the start to which that stitch will return. Other commands pass unchanged.
void CCommandCreator::concatenationStep(const RcCommandPtr& command, bool aSilent, bool aUpdatingFadeAndBreak,
                                        bool finalize, double prevX)
{
    const bool lastInSegment = !aSilent && !aUpdatingFadeAndBreak && !finalize && isLastStitchOfSegment();
    const std::int32_t type = command->getMyType();
    if ((finalize && type == eStopSkip) || (!finalize && lastInSegment)) {
        // Besides the last segment, a closing stitch needs combination mode, or a break value in a
        // walk whose mode is not 1.
        if (!isAtPatternEndSegment() || !(myCombinationMode != 0 || (myWalkMode != 1 && getBreakAtEnd() != 0))) {
            return;
        }
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                     "    CONCATENATION STITCH   ---> hier muss der CS berechnet und ausgelöst werden.");
        myConcatenation.stitchDone = true;
        // When finalizing, the stitch returns to the recorded start: from prevX 2.0 to startX 0.5
        // the distance is -1.5.
        double distance = myConcatenation.startX - prevX;
        bool atEnd = false;
        myConcatenation.ffx = command->getMyFFX();
        myConcatenation.ffy = command->getMyFFY();
        // Without finalizing there is no way back: the current X becomes the new start and the
        // distance is 0. No silent check is needed here, since lastInSegment already rules out
        // silent and updating walks.
        if (!finalize) {
            distance = 0.0;
            setConcatenationStartX(prevX);
            atEnd = true;
            myProcessor->saveSecuringIteratorA();
        }
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryMaster, "    CONCATENATION STITCH   CS_AtEnd = ", atEnd);
        command->setMyIsConcatenationStitch(true);
        command->setMyXDist(distance);
        command->setMyNPX(myConcatenation.startX);
        command->setMyFFX(myConcatenation.ffx);
        command->setMyFFY(myConcatenation.ffy);
        // The stop skip is now a stitch. Because stitchDone is set, the next getNext call delivers
        // the missing stop skip through closingStopSkip.
        command->setMyType(eSew);
        if (isConnectionPattern()) {
            markConnecting(command);
        }
        float angle = 0.0f;
        addOrientationAngleInputs(angle);
        command->setMyOrientationAngle(angle);
        myConcatenation.angle = angle;
        myConcatenation.command = command;
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryIn, "    CONCATENATION STITCH               CS_AtEnd = ", atEnd);
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryIn,
                     "    CONCATENATION STITCH               CS type  = ", CCommand::typeName(command->getMyType()));
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryIn,
                     "    CONCATENATION STITCH   XDistanceToNextAbsX  = ", command->getMyXDist());
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryIn,
                     "    CONCATENATION STITCH                  AbsX  = ", command->getMyNPX());
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryIn,
                     "    CONCATENATION STITCH                   FFX  = ", command->getMyFFX());
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryIn,
                     "    CONCATENATION STITCH                   FFY  = ", command->getMyFFY());
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryIn,
                     "    CONCATENATION STITCH               MyAngle  = ", command->getMyOrientationAngle());
        return;
    }
    // The start is recorded once per pattern, at the start skip of its first segment in sewing
    // order, and just while finalizing.
    if (myConcatenation.startRecorded || myElement->getType() != AElement::eAction || !isAtPatternStartSegment() ||
        !finalize || type != eStartSkip) {
        return;
    }
    // Summed in double precision here; the concatenation stitch sums as float.
    double angle = command->getMyOrientationAngle();
    addOrientationAngleInputs(angle);
    // Whole turns off, all at once: a stored angle can be too large for one turn less to change
    // it. A whole number of turns leaves 360, as taking them off one by one does.
    if (angle > 360.0) {
        angle = std::fmod(angle, 360.0);
        angle = angle == 0.0 ? 360.0 : angle;
    }
    command->setMyOrientationAngle(angle);
    myConcatenation.command = command;
    setConcatenationStartX(command->getMyNPX());
    myConcatenation.startRecorded = true;
    // The processor's iterator is saved for real walks alone, so silent and updating walks leave
    // the saved one untouched.
    if (!aSilent && !aUpdatingFadeAndBreak) {
        myProcessor->saveSecuringIteratorA();
    }
}

// ---------------------------------------------------------------------------------------------
// Coordinates

double CCommandCreator::getMyAbsoluteX()
{
    if (myAbsoluteX < -kAbsoluteXLimit || myAbsoluteX > kAbsoluteXLimit) {
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryDefault, "Out of Range     getMyAbsoluteX() = ", myAbsoluteX);
        myAbsoluteX = myAbsoluteX < 0.0 ? -kAbsoluteXLimit : kAbsoluteXLimit;
    }
    return myAbsoluteX;
}

// Holds the position to the range from setXRange without reporting it to the caller, so a returned
// distance can be longer than the way X really moved.
void CCommandCreator::setMyAbsoluteX(double x)
{
    if (x < myLowerX) {
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryMaster, "Out of Range     setMyAbsoluteX( ", x,
                     " )   =====> lower range is = ", myLowerX);
        myAbsoluteX = myLowerX;
    } else if (x > myUpperX) {
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryMaster, "Out of Range     setMyAbsoluteX( ", x,
                     " )   =====> upper range is = ", myUpperX);
        myAbsoluteX = myUpperX;
    } else {
        traceCreator(TCSI::kTraceInfo, TCSI::kCategoryProcessing, "CCommandCreator::setMyAbsoluteX( ", x, " )");
        myAbsoluteX = x;
    }
}

// These limits steer the placement. The bounds stored in each command come from machineRangeX
// instead. The current X is not adjusted until it is next set.
void CCommandCreator::setXRange(double lower, double upper)
{
    myLowerX = lower;
    myUpperX = upper;
}

void CCommandCreator::takeScaling(AElement* element)
{
    const std::int32_t type = element->getType();
    // In combination mode the pattern carries the scaling, otherwise the segment does. At other
    // levels the operands last taken stay in force.
    const bool scaling = myCombinationMode != 0 ? type == AElement::ePattern : type == AElement::eSegment;
    if (!scaling) {
        return;
    }
    element->getScalerX(myScalerX);
    element->getScalerY(myScalerY);
    // Asks the current element, which can differ from the element passed in when setElement loads
    // a parent pattern first. Clearing both references makes accumulateReference hand x back
    // unchanged.
    if (myElement != nullptr && myElement->hasExtentReferences()) {
        myRefOffX = element->getRefOffX();
        myRefExtX = element->getRefExtX();
    } else {
        myRefOffX = OperandPtr();
        myRefExtX = OperandPtr();
    }
    element->getTranslatorX(myTranslatorX);
    element->getDesignRange(myDesignMin, myDesignMax);
}

void CCommandCreator::takeLettering(AElement* element)
{
    if (element->getType() == AElement::ePattern) {
        myLettering.ascender = element->getAscender();
        myLettering.descender = element->getDescender();
        PARI::VariantConstPtr ascii = creatorValue(element->getProperty(ParamId::SEW_PATTERN_ASCII_VALUE));
        bool shifted = false;
        if (!ascii.isNull()) {
            const std::int32_t letter = ascii->getLong();
            // Lower-case letters count as shifted without asking further: 'g' is shifted at once,
            // while for 'G' the pattern's property decides.
            shifted = letter >= 'a' && letter <= 'z';
        }
        if (!shifted) {
            propertyBool(element, ParamId::SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE, shifted);
        }
        myLettering.shiftedBaseline = shifted;
        myLettering.alphabet = element->hasProperty(ParamId::SEW_PATTERN_IS_ALPHABET_TYPE);
        return;
    }
    // A combination clears the letter heights and reads the baseline position. The pattern branch
    // does not touch that position, so it holds for the patterns that follow.
    myLettering.ascender = 0.0;
    myLettering.descender = 0.0;
    myLettering.baselinePosition = 0.0;
    double baseline = 0.0;
    if (operandValue(element->findStateOutput(ParamId::SEW_BASELINE_POSITION), baseline)) {
        myLettering.baselinePosition = baseline;
    }
}

// Overwrites myScaleX when the scaler has a value; otherwise the last scale stays, and false tells
// callers to leave their value unscaled.
bool CCommandCreator::evaluateScaleX()
{
    return operandValue(myScalerX, myScaleX);
}

// Without a value the result is 0, which means centred: -1 is the lower edge of the free room and
// 1 the upper edge.
double CCommandCreator::translatorValue() const
{
    double t = 0.0;
    operandValue(myTranslatorX, t);
    return t;
}

// Combines the element's design distances with scale, placement and tapering into one command. The
// order matters: X must be advanced before the command takes its absolute X, and tapering works on
// the finished command.
RcCommandPtr CCommandCreator::makeElementCommand()
{
    const std::int32_t type = commandTypeOf(myElement);
    double x = myElement->getX();
    double y = myElement->getY();
    double scaleY = 1.0;
    if (operandValue(myScalerY, scaleY)) {
        y *= scaleY;
    }
    // A stitch that may be adjusted lets its segment fill the Y gap to a measured or counted
    // length; a snapshot walk tells the segment so.
    AElement* segment = myElement->getParent();
    if (myElement->getType() == AElement::eAction && segment != nullptr &&
        myElement->hasProperty(ParamId::SEW_ACTION_ALLOW_ADJUST_Y)) {
        segment->needsFillGapY(y, myWalkMode == 1);
    }
    double xDist = 0.0;
    if (myElement->hasExtentReferences()) {
        xDist = accumulateReference(x);
    } else {
        xDist = accumulatePlain(type, x);
        // Done at the pattern's origin, before its first stitch, because the calculation leaves X
        // and design X at 0.
        if (myCombinationMode != 0 && type == ePatternOrigin) {
            computePatternEndPoints();
        }
    }
    // The stop skip takes back all distances added up since the last one: after 0.3 and 1.2 its
    // distance is -1.5, and X starts again at 0. In a segment of two children it keeps its own
    // distance.
    if (type == eStopSkip && (segment == nullptr || segment->getChildCount() > 2)) {
        xDist = -myAccumulatedX;
        setMyAbsoluteX(0.0);
        myDesignX = 0.0;
        myAccumulatedX = 0.0;
    } else {
        myAccumulatedX += xDist;
    }
    double lower = 0.0;
    double upper = 0.0;
    machineRangeX(lower, upper);
    RcCommandPtr command;
    CCommand::create(command, type, getMyAbsoluteX(), xDist, y, lower, upper, myElement->getFFX());
    if (command.isNull()) {
        return command;
    }
    // Adds the feed as the command accepted it, so one rejected by the constructor counts as 0.
    // The sum is the position along the taper.
    myAccumulatedFFY += command->getMyFFY();
    if (myElement->getType() == AElement::eAction && myPattern != nullptr &&
        !myPattern->getControlInput(ParamId::SEW_TAPERING_IS_ACTIVE).isNull() && myWalkMode != 1) {
        double length = 0.0;
        if (mySegment != nullptr) {
            operandValue(mySegment->getControlInput(ParamId::SEW_SEGMENT_LENGTH), length);
        }
        double period = 0.0;
        myProcessor->getCurrentScaledExtendY(period);
        applyTapering(command, static_cast<float>(length), myAccumulatedFFY, period);
    }
    double ffx = myElement->getFFX();
    // The command was created with the unscaled FFX, so the constructor's limit check applies to
    // that one; the scaled feed replaces it here and is merely rounded.
    if (evaluateScaleX()) {
        ffx *= myScaleX;
    }
    command->setMyFFX(ffx);
    myLastCommand = command;
    return command;
}

double CCommandCreator::accumulatePlain(std::int32_t type, double x)
{
    // With the restart flag set, each start skip begins at 0 again, ahead of adding its own
    // distance.
    if (myRestartX && type == eStartSkip) {
        myDesignX = 0.0;
        setMyAbsoluteX(0.0);
        myLastAbsoluteX = 0.0;
    }
    myDesignX += x;
    if (evaluateScaleX()) {
        x *= myScaleX;
    }
    const std::int32_t level = myElement->getType();
    if (level == AElement::eAction) {
        const bool tapering =
            myPattern != nullptr && !myPattern->getControlInput(ParamId::SEW_TAPERING_IS_ACTIVE).isNull();
        if (!tapering && !myElement->hasProperty(ParamId::SEW_SEGMENT_CHANGE)) {
            // An ordinary action is placed absolutely and the distance derived from that:
            // placement 1.8 with X at 1.5 gives 0.3. Rounding and clamping thus do not add up from
            // stitch to stitch. Tapered and segment-change actions keep their scaled distance.
            x = placement() - getMyAbsoluteX();
        }
    } else if (level == AElement::eCombination || level == AElement::ePattern) {
        setMyAbsoluteX(0.0);
        myDesignX = 0.0;
    }
    setMyAbsoluteX(getMyAbsoluteX() + x);
    myLastAbsoluteX = getMyAbsoluteX();
    return x;
}

// Converts myDesignX into an absolute X with the current scale and translator. Standard placement
// uses the whole X range; alphabet patterns are placed from a baseline.
double CCommandCreator::placement()
{
    const double s = myScaleX;
    const double t = translatorValue();
    if (!myLettering.alphabet) {
        return standardPlacement(s, t);
    }
    return myLettering.shiftedBaseline ? shiftedBaselinePlacement(s, t) : baselinePlacement(s, t);
}

double CCommandCreator::standardPlacement(double s, double t)
{
    const double sign = s < 0.0 ? -1.0 : 1.0;
    const double w = (myDesignMax - myDesignMin) * s * sign;
    const double freeRoom = ((myUpperX - myLowerX) - w) / 2.0;
    const double base = myLowerX + (t + 1.0) * freeRoom - (sign > 0.0 ? s * myDesignMin : s * myDesignMax);
    return myDesignX * s + base;
}

// Like the standard placement, but the room starts at the baseline. Range -4.5 to 4.5 and baseline
// 0.5 give low -4 and room 8.5; a design 4 wide with t = 0 then runs from -1.75 to 2.25. A
// negative scale mirrors the result about X 0.
double CCommandCreator::baselinePlacement(double s, double t)
{
    const double sign = s < 0.0 ? -1.0 : 1.0;
    const double w = (myDesignMax - myDesignMin) * s * sign;
    const double d = myDesignX - myDesignMin;
    const double low = myLowerX + myLettering.baselinePosition;
    const double room = myUpperX - low;
    const double half = (room - w) / 2.0;
    const double base = sign > 0.0 ? low + (t + 1.0) * half : low - (t - 1.0) * half;
    if (w > 0.0 && w > room) {
        s = s * room / w;
        // The scale reduced to the available room is kept in myScaleX until evaluateScaleX next
        // reads the scaler.
        myScaleX = s;
    }
    return sign > 0.0 ? d * s + base : d * s - base;
}

double CCommandCreator::shiftedBaselinePlacement(double s, double t)
{
    const double sign = s < 0.0 ? -1.0 : 1.0;
    double w = (myDesignMax - myDesignMin) * s * sign;
    const double d = myDesignX - myDesignMin;
    double stretch = 1.0;
    double rangeLower = 0.0;
    double rangeUpper = 0.0;
    machineRangeX(rangeLower, rangeUpper);
    const double range = rangeUpper - rangeLower;
    // The stretch is 1/0.74, about 1.35, whatever the range. It applies just without a baseline
    // offset and when the letter's full height fits into the machine range.
    if (myLettering.baselinePosition < 0.001 && range > myLettering.ascender + myLettering.descender &&
        range * 0.74 > 0.0) {
        stretch = range / (range * 0.74);
    }
    // The room reaches below the baseline by the descender, which leaves space for the part of the
    // letter that hangs down.
    const double low = myLowerX + myLettering.baselinePosition - myLettering.descender;
    const double room = myUpperX - low;
    // Shrinking comes before half is computed, so the free room is derived from the width that
    // really fits.
    if (w > 0.0 && w > room) {
        s = s * room / w;
        w = (myDesignMax - myDesignMin) * s * sign;
    }
    const double half = (room - w) / 2.0;
    double base = sign > 0.0 ? low + (t + 1.0) * half : low - (t - 1.0) * half;
    s = stretch * s;
    if (w > 0.0 && w > room) {
        s = s * room / w;
    }
    myScaleX = s;
    // Makes up for the descender having been scaled too. With t = -1 and a positive scale, the
    // point one descender above the design minimum lands on myLowerX plus baselinePosition at any
    // scale. At scale 1 nothing is added; at 0.5 with descender 2 it is 1.
    base += (1.0 - std::fabs(s)) * myLettering.descender;
    return sign > 0.0 ? d * s + base : d * s - base;
}

// Places an action by a reference offset and extent instead of scaler and translator: the design
// minimum maps to off, the design maximum to off plus ext. When either reference is missing, x is
// returned and the tracked position does not move.
double CCommandCreator::accumulateReference(double x)
{
    if (myRefExtX.isNull() || myRefOffX.isNull()) {
        return x;
    }
    const std::int32_t level = myElement->getType();
    if (level == AElement::eCombination || level == AElement::ePattern) {
        setMyAbsoluteX(0.0);
        myDesignX = 0.0;
    } else if (level == AElement::eSegment) {
        myDesignX += x;
    } else {
        double ext = 0.0;
        double off = 0.0;
        operandValue(myRefExtX, ext);
        operandValue(myRefOffX, off);
        PARI::VariantConstPtr width =
            myPattern == nullptr ? PARI::VariantConstPtr()
                                 : creatorValue(myPattern->getProperty(ParamId::SEW_PATTERN_CUTTING_SPACE_WIDTH));
        PARI::VariantConstPtr resolution = myPattern == nullptr
                                               ? PARI::VariantConstPtr()
                                               : creatorValue(myPattern->findProperty(ParamId::SEW_X_AXIS_RESOLUTION));
        if (!width.isNull() && !resolution.isNull()) {
            const double step = resolution->getFloat();
            // Counts the resolution steps in the cutting width, rounded to the nearest. An odd
            // count cannot be split evenly, so the offset moves half a step to the side the
            // property names: width 0.75 at step 0.25 gives 3 and a shift of 0.125.
            const auto count = static_cast<std::int32_t>((width->getDouble() + step / 2.0) / step);
            bool right = false;
            if (count % 2 != 0 && propertyBool(myPattern, ParamId::SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT, right)) {
                off += right ? step / 2.0 : -step / 2.0;
            }
        }
        // First the offset is raised to the lower limit, then the extent is cut at the upper one:
        // offset 3.0, extent 2.0 and limit 4.5 leave 1.5.
        off = std::max(off, myLowerX);
        if (off + ext > myUpperX) {
            ext = myUpperX - off;
        }
        // A design without width would divide by zero below, so it gets scale 1 and just its
        // offset is held to the range.
        if (std::fabs(myDesignMax - myDesignMin) < 0.001) {
            myScaleX = 1.0;
            off = std::min(off, myUpperX);
        } else {
            myScaleX = ext / (myDesignMax - myDesignMin);
        }
        myDesignX += x;
        // The result is the distance from the current X. With design 0 to 2, ext 1 and off -0.5,
        // design X 2 is placed at 0.5.
        x = (myDesignX - myDesignMin) * myScaleX + off - getMyAbsoluteX();
    }
    setMyAbsoluteX(getMyAbsoluteX() + x);
    myLastAbsoluteX = getMyAbsoluteX();
    return x;
}

// Stores where the pattern's first and last stitch will lie, using the same placement as the
// stitches themselves.
void CCommandCreator::computePatternEndPoints()
{
    TCSI_ASSERT(myPattern != nullptr);
    CFloatPoint start;
    CFloatPoint end;
    myPattern->getStartPoint(start);
    myPattern->getEndPoint(end);
    const CCoordinatePair startPoint(start.x, start.y);
    const CCoordinatePair endPoint(end.x, end.y);
    // Works through the creator's own state, because placement reads myDesignX and myScaleX. It
    // sets X and design X back to 0 each time, so the second point is measured from 0.
    auto absoluteX = [this](double designX) {
        myDesignX = designX;
        evaluateScaleX();
        const double x = placement() - getMyAbsoluteX();
        setMyAbsoluteX(0.0);
        myDesignX = 0.0;
        return x;
    };
    myPattern->setFirstAbsoluteX(static_cast<float>(absoluteX(startPoint.x)));
    myPattern->setLastAbsoluteX(static_cast<float>(absoluteX(endPoint.x)));
}

// Draws the command's X towards the segment's centre line by a factor: 1 leaves it, 0 puts it on
// the line. The factor depends on the position along the segment, on the sign of the taper angle
// and on the segment's break property.
void CCommandCreator::applyTapering(const RcCommandPtr& command, double length, double position, double period)
{
    if (mySegment == nullptr || command.isNull()) {
        return;
    }
    double x = command->getMyNPX();
    double factor = 1.0;
    double centre = 0.0;
    BTI::roundToStep(length, 0.01);
    BTI::roundToStep(period, 0.01);
    operandValue(mySegment->getControlInput(ParamId::SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION), centre);
    double segmentLength = 0.0;
    double accumulatedLength = 0.0;
    // Both inputs act as a gate; the length used below is the parameter, not segmentLength.
    // Without them, or with an angle nearer to zero than 0.1, the factor stays 1.
    if (operandValue(mySegment->getControlInput(ParamId::SEW_SEGMENT_LENGTH), segmentLength) &&
        operandValue(mySegment->getControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH), accumulatedLength)) {
        double angle = 0.0;
        operandValue(mySegment->getControlInput(ParamId::SEW_SEGMENT_TAPERING_ANGLE), angle);
        angle = static_cast<float>(angle);
        const bool decreasing = !(angle < 0.0);
        if (angle < -0.1 || angle >= 0.1) {
            // Keeps the divisions below from dividing by zero.
            if (length == 0.0) {
                length = 0.001;
            }
            if (decreasing) {
                // For a positive angle the width grows with the position: 5 of 20 gives 0.25.
                factor = position / length;
            } else {
                double rest = 0.0;
                if (period > 0.0) {
                    rest = length;
                    // Ends the narrowing on a whole number of periods. Length 20 and period 6
                    // leave rest -4, so the factor stays 1 up to position 4 and reaches 0 at 24,
                    // four periods in. A non-positive period skips the loop, which would otherwise
                    // never end.
                    while (rest >= 0.0) {
                        rest -= period;
                    }
                }
                factor = (rest + position) / length;
            }
            factor = std::clamp(factor, 0.0, 1.0);
            if (!decreasing) {
                factor = 1.0 - factor;
            }
        }
    }
    if (mySegment->hasProperty(ParamId::SEW_BREAK_AT_END)) {
        factor = 0.0;
    }
    double designWidth = myDesignMax - myDesignMin;
    const double scaledWidth = evaluateScaleX() ? designWidth * myScaleX : designWidth;
    const AElement* pattern = mySegment->getParent();
    if (pattern != nullptr) {
        PARI::ParameterPtr scale = pattern->getProperty(ParamId::SEW_PATTERN_SCALE_X);
        if (PARI::CParameter::hasValue(scale, PARI::CParameter::eDefaultLayer, false)) {
            // Now the width at the pattern's default scale. Half its difference from the current
            // width, times the translator, is the sideways offset: 6 against 4 with translator 1
            // gives 1.
            designWidth *= scale->getValue(PARI::CParameter::eDefaultLayer, false)->getDouble();
        }
    }
    const double offset = std::fabs(designWidth - scaledWidth) / 2.0 * translatorValue();
    // With factor 0.25, x 2, scaled width 4 and centre 0 the result is 0.5 before the offset;
    // centre 1 would pull towards X 2 instead.
    x = x * factor + (1.0 - factor) * (scaledWidth / 2.0 * centre) + offset;
    const std::int32_t type = command->getMyType();
    // The stop skip goes back to 0 from the last tapered X, replacing the untapered distance set
    // by makeElementCommand.
    if (type == eStopSkip) {
        command->setMyNPX(0.0);
        command->setMyXDist(-myTaperingLastX);
    } else if (!isOrigin(type)) {
        command->setMyNPX(x);
        command->setMyXDist(x - myTaperingLastX);
    }
    // Takes the X as the command stored it, after rounding and holding, so the next distance
    // starts from where this stitch really lies.
    myTaperingLastX = command->getMyNPX();
}

// ---------------------------------------------------------------------------------------------
// Securing

void CCommandCreator::setSecuringData(const CCommandList& data)
{
    mySecuringData = data;
    mySMSC.reset();
    mySMSC.iter = 0;
}

void CCommandCreator::clearSecuringData()
{
    mySecuringData.clear();
}

// Builds five stitches without X distance, so a securing run stays at the X where it was started.
void CCommandCreator::makeDefaultSecuringData()
{
    double lower = 0.0;
    double upper = 0.0;
    machineRangeX(lower, upper);
    CCommandList data;
    for (const double ffy : kDefaultSecuringFeeds) {
        RcCommandPtr command;
        CCommand::create(command, eSew, 0.0, 0.0, ffy, lower, upper, 0.0);
        data.append(command);
    }
    setSecuringData(data);
}

// Does not advance: activeRun increases the index itself after using the command.
RcCommandPtr CCommandCreator::getNextSecuringCommand()
{
    if (mySMSC.iter >= mySecuringData.size()) {
        traceCreator(TCSI::kTraceError, TCSI::kCategoryDefault,
                     "CCommandCreator::getNextSecuringCommand()  mySMSC.iter == mySecuringData.end()");
        return RcCommandPtr();
    }
    return mySecuringData.at(mySMSC.iter);
}

// The break value travels on the last securing stitch of the list; without such a command it is 1.
std::int32_t CCommandCreator::getSecuringBreakValue() const
{
    RcCommandPtr last = mySecuringData.back();
    return last.isNull() ? 1 : last->getMyBreakAtEnd();
}

bool CCommandCreator::hasSecuringProperty() const
{
    bool insert = false;
    return propertyBool(myPattern, ParamId::SEW_INSERT_SECURING_STITCHES, insert) && insert;
}

// A break from the position wins. Otherwise, outside combination mode, the last action of the last
// segment takes the securing data's break value if the pattern asks for securing.
std::int32_t CCommandCreator::getBreakAtEnd()
{
    if (myElementPosition == nullptr) {
        return 0;
    }
    const std::int32_t value = myElementPosition->getBreakAtEnd();
    if (value == 0 && myCombinationMode == 0 && myElementPosition->isAtLastSegment(false) &&
        myElementPosition->isAtLastAction(false) && hasSecuringProperty()) {
        return getSecuringBreakValue();
    }
    return value;
}

void CCommandCreator::setPendingCounts(AElement* pattern)
{
    mySMSC.reset();
    mySMSC.iter = 0;
    if (myCombinationMode == 0) {
        // Presence alone sets the count here; triggerAtElement checks the property's value before
        // a run starts.
        mySMSC.myPendingAtStart = pattern->hasProperty(ParamId::SEW_INSERT_SECURING_STITCHES) ? 1 : 0;
        return;
    }
    mySMSC.myPendingAtStart = pendingAtStartInCombination(pattern);
    mySMSC.myPendingAtEnd = pendingAtEndInCombination(pattern);
}

// Gives 1 when one of the two patterns before this one has type 31. With types 31, 5, 7 both the
// second and the third pattern get it. The first pattern and those of type 44 get 0, as does one
// whose predecessor has no type.
std::int32_t CCommandCreator::pendingAtStartInCombination(AElement* pattern)
{
    const AElement* combination = pattern->getParent();
    if (combination == nullptr) {
        return 0;
    }
    const std::int32_t index = combination->getChildIndex(pattern);
    std::int32_t type = 0;
    if (index <= 0 || (patternType(pattern, type) && type == kConnectionPatternType)) {
        return 0;
    }
    if (!patternType(combination->getChild(index - 1).get(), type)) {
        return 0;
    }
    if (type == kSequenceOpenerType) {
        return 1;
    }
    return index >= 2 && patternType(combination->getChild(index - 2).get(), type) && type == kSequenceOpenerType ? 1
                                                                                                                  : 0;
}

std::int32_t CCommandCreator::pendingAtEndInCombination(AElement* pattern)
{
    const AElement* combination = pattern->getParent();
    if (combination == nullptr) {
        return 0;
    }
    bool passed = false;
    // Walks over the type 31 patterns directly behind this one. However many there are the result
    // is 1; if another type comes first it is 0.
    for (std::int32_t index = combination->getChildIndex(pattern) + 1; index < combination->getChildCount(); ++index) {
        std::int32_t type = 0;
        if (!patternType(combination->getChild(index).get(), type) || type != kSequenceOpenerType) {
            break;
        }
        passed = true;
    }
    return passed ? 1 : 0;
}

bool CCommandCreator::isAtPatternStartSegment() const
{
    if (myPattern == nullptr || mySegment == nullptr) {
        return false;
    }
    // A vertically mirrored pattern is sewn from its last segment to its first, so start and end
    // change places. With four segments the mirrored start is index 3.
    return mySegmentIndex == (myPattern->isMirroredVertical(true) ? mySegmentCount - 1 : 0);
}

bool CCommandCreator::isAtPatternEndSegment() const
{
    if (myPattern == nullptr || mySegment == nullptr) {
        return false;
    }
    RepeatConditionPtr condition = mySegment->getMyRepeatCondition();
    // A segment whose repeat condition is fulfilled does not count as the pattern's end, even if
    // its index matches.
    if (!condition.isNull() && condition->isFulfilled()) {
        return false;
    }
    return mySegmentIndex == (myPattern->isMirroredVertical(true) ? 0 : mySegmentCount - 1);
}

bool CCommandCreator::isFirstStitch() const
{
    const AElement* segment = myElement == nullptr ? nullptr : myElement->getParent();
    // Index 1, because index 0 is the start skip.
    return myElement->getType() == AElement::eAction && segment != nullptr && segment->getChildIndex(myElement) == 1;
}

// Puts a command on hold and switches getNext over to the securing list. The stitches lie at
// startX, the position before the held command. The processor's second iterator is saved for real
// walks alone.
void CCommandCreator::startRun(const RcCommandPtr& held, bool markBreak, bool aSilent, bool aUpdatingFadeAndBreak,
                               double startX)
{
    mySMSC.myMarkBreak = markBreak;
    mySMSC.myActive = true;
    if (!aSilent && !aUpdatingFadeAndBreak) {
        myProcessor->saveSecuringIteratorB();
    }
    mySMSC.myHeldCommand = held;
    mySMSC.iter = 0;
    mySMSC.myStartX = startX;
}

void CCommandCreator::triggerAtElement(const RcCommandPtr& command, bool aSilent, bool aUpdatingFadeAndBreak,
                                       double prevX)
{
    // After a concatenation stitch the decision belongs to triggerAtStopSkip, so that stitch
    // itself does not start a run.
    if (command.isNull() || mySMSC.myActive || myElement->getType() != AElement::eAction ||
        (myConcatenation.armed && myConcatenation.stitchDone)) {
        return;
    }
    const bool stopSkip = command->getMyType() == eStopSkip;
    if (myCombinationMode == 0) {
        if (myPattern == nullptr || !hasSecuringProperty()) {
            return;
        }
        const bool atStart = mySMSC.myPendingAtStart != 0 && isAtPatternStartSegment() && isFirstStitch();
        if (!atStart && !(stopSkip && isAtPatternEndSegment())) {
            return;
        }
        // In a segment of two children the stop skip is also the first stitch; it then does not
        // count as an end, and the list is not played for it a second time.
        if (stopSkip && !isFirstStitch()) {
            mySMSC.myPendingAtEnd = 1;
        }
        // False has no effect on the break here: activeRun marks it anyway outside combination
        // mode.
        startRun(command, false, aSilent, aUpdatingFadeAndBreak, prevX);
        return;
    }
    if (mySMSC.myPendingAtStart == 0 && mySMSC.myPendingAtEnd == 0) {
        return;
    }
    // In combination mode the counts from setPendingCounts decide, not the pattern's property.
    const bool atStart = isAtPatternStartSegment() && mySMSC.myPendingAtStart != 0 && isFirstStitch();
    const bool atEnd = isAtPatternEndSegment() && mySMSC.myPendingAtEnd != 0 && stopSkip;
    if (atStart || atEnd) {
        startRun(command, true, aSilent, aUpdatingFadeAndBreak, prevX);
    }
}

// Decides whether the stop skip after a concatenation stitch gives way to a securing run. Either a
// count left in combination mode or the pattern's property can make it due; the property is
// ignored in silent walks.
bool CCommandCreator::triggerAtStopSkip(const RcCommandPtr& command, bool aSilent, bool aUpdatingFadeAndBreak)
{
    bool due = myCombinationMode != 0 && mySMSC.myPendingAtEnd > 0;
    bool byProperty = false;
    if (myPattern != nullptr && hasSecuringProperty() && !aSilent) {
        due = byProperty = true;
        IElementPosition* current = myProcessor->getCurrentPosition();
        // At the first action, unless it is also the last, the run counts as one at the start, so
        // it sets no break value; otherwise it counts as one at the end.
        if (current != nullptr && current->isAtFirstAction() && !current->isAtLastAction(false)) {
            mySMSC.myPendingAtStart = 1;
        } else {
            mySMSC.myPendingAtEnd = 1;
        }
    }
    if (!due || isConnectionPattern()) {
        return false;
    }
    startRun(command, byProperty, aSilent, aUpdatingFadeAndBreak, myConcatenation.startX);
    return true;
}

// Delivers one securing stitch per call. Once the list is through, it replays the list while
// counts remain, or releases the held command. With an empty list the held command comes out at
// once.
RcCommandPtr CCommandCreator::activeRun(bool aSilent, bool aUpdatingFadeAndBreak, const RcCommandPtr& emergencyCommand)
{
    if (mySMSC.iter < mySecuringData.size()) {
        RcCommandPtr securing = getNextSecuringCommand();
        RcCommandPtr command;
        if (!securing.isNull()) {
            double lower = 0.0;
            double upper = 0.0;
            machineRangeX(lower, upper);
            // The shared list entry serves as a template for type, X distance and Y feed. A new
            // command is made, so tapering and the securing mark do not alter the list.
            CCommand::create(command, securing->getMyType(), mySMSC.myStartX, securing->getMyXDist(),
                             securing->getMyFFY(), lower, upper, 0.0);
        }
        if (!command.isNull()) {
            const AElement* pattern = myPattern;
            if (pattern != nullptr && !pattern->getControlInput(ParamId::SEW_TAPERING_IS_ACTIVE).isNull() &&
                myWalkMode != 1) {
                double length = 0.0;
                if (mySegment != nullptr) {
                    operandValue(mySegment->getControlInput(ParamId::SEW_SEGMENT_LENGTH), length);
                }
                double period = 0.0;
                myProcessor->getCurrentScaledExtendY(period);
                applyTapering(command, static_cast<float>(length), 0.0, period);
            }
            command->setMyIsSecuringStitch(true);
        }
        // Advanced before the null check, so an entry that yields no command is not tried again.
        ++mySMSC.iter;
        if (command.isNull()) {
            traceCreator(TCSI::kTraceError, TCSI::kCategoryDefault,
                         "CCommandCreator::getNext()  pC.isNull on mySMSC.getMyActive()    aSilent = ", aSilent,
                         "    aUpdatingFadeAndBreak = ", aUpdatingFadeAndBreak);
            return emergency(emergencyCommand, "CCommandCreator::getNext()  pC.isNull on mySMSC.getMyActive()");
        }
        return command;
    }
    RcCommandPtr held = mySMSC.myHeldCommand;
    if (mySMSC.myPendingAtStart > 0) {
        // A count of 2 plays the list twice: 2 drops to 1 and rewinds, 1 drops to 0 and ends the
        // run. A count at the start is used before one at the end.
        if (--mySMSC.myPendingAtStart > 0) {
            mySMSC.iter = 0;
            return recurse(
                aSilent, aUpdatingFadeAndBreak, emergencyCommand,
                "CCommandCreator::getNext()  recursive call returned pCommand.isNull() !!!!  position: // pc "
                "ist letzter command aus den SecuringData ");
        }
    } else if (mySMSC.myPendingAtEnd > 0) {
        if (--mySMSC.myPendingAtEnd > 0) {
            mySMSC.iter = 0;
            return recurse(aSilent, aUpdatingFadeAndBreak, emergencyCommand,
                           "CCommandCreator::getNext()  recursive call returned pCommand.isNull() !!!!  position: if "
                           "(mySMSC.getPendingAtEnd() > 0)");
        }
        // The break goes onto the held command, so the machine stops after the securing stitches
        // and not between them. In combination mode it needs myMarkBreak from startRun.
        if ((myCombinationMode == 0 || mySMSC.myMarkBreak) && !held.isNull()) {
            held->setMyBreakAtEnd(getSecuringBreakValue());
        }
    }
    return endRun(held, aSilent, emergencyCommand);
}

RcCommandPtr CCommandCreator::endRun(const RcCommandPtr& held, bool aSilent, const RcCommandPtr& emergencyCommand)
{
    // Preset to 1.0, so a missing input leaves the request standing; just an actual 0.0 uses it
    // up.
    double chain = 1.0;
    if (myPattern != nullptr &&
        operandValue(myPattern->getControlInput(ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE), chain) && chain == 0.0 &&
        myWalkMode != 1 && !aSilent) {
        // The pattern's securing was asked for once: it is spent now.
        PARI::ParameterPtr insert = myPattern->getProperty(ParamId::SEW_INSERT_SECURING_STITCHES);
        if (!insert.isNull()) {
            // hasSecuringProperty reads the temporary layer, so it is false for this pattern from
            // now on.
            insert->setTempValue(false);
        }
    }
    // Cleared before returning, so the next getNext call goes on with the closing stop skip or the
    // next element.
    mySMSC.myActive = false;
    if (held.isNull()) {
        return emergency(emergencyCommand, "CCommandCreator::getNext()  held command isNull at the end of the "
                                           "securing stitches");
    }
    return held;
}

} // namespace USP

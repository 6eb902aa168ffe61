/*
 * Puts one facade in front of a command supplier, a processor and a stitch manager, and hands
 * nearly every call straight to one of them. The supplier may be absent, so each call to it is
 * guarded and falls back to a neutral result; the other two are required and are called without a
 * test. The callback holder given at construction is shared with the supplier and the stitch
 * manager when the facade obtains them itself. Beyond forwarding, the code chooses between
 * combination-wide and addressed overloads, replaces a missing next command, and changes commands
 * in place in the test operations.
 */
#include "stitch_processor/USP/processor/CUniversalSewingProcessor.h"

#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/commands/CDov2003CommandSupplier.h"
#include "stitch_processor/USP/processor/CDov2003Processor.h"
#include "stitch_processor/USP/supply/CDov2003StitchManager.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessorCB.h"
#include "stitch_processor/USP/commands/CUspDualLayeredCommand.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USPI/SElementAddress.h"

namespace USP {

namespace {

using Command = USPI::IUspDualLayeredCommand;

bool isCombinationWide(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    // All three indices must be negative. (-1, -1, -1) means the whole combination, while (2, -1,
    // -1) still names pattern 2 and takes the overload with an address.
    return pattern < 0 && segment < 0 && action < 0;
}

bool isCombinationWide(const USPI::SElementAddress* where)
{
    // A null address counts as the whole combination. The null test comes first, so when this
    // returns false the caller may dereference the pointer.
    return where == nullptr || where->isCombinationWide();
}

// The needle values the test operations preset.
void presetNeedle(Command& command)
{
    // The relative value is twice the needle position, 2 * 3.0 = 6.0, the same ratio that
    // testSwapCommandCoordinates keeps when it mirrors the needle.
    command.setNeedleX(3.0);
    command.setRelativeNeedleX(6.0);
}

} // namespace

// Obtains the three components through their getInstance functions and marks them as owned, so the
// destructor also destroys those instances. The holder must not be null, since it is passed on to
// two of them and used later without a test.
CUniversalSewingProcessor::CUniversalSewingProcessor(CUniversalSewingProcessorCB* callbackHolder)
    : m_callbackHolder(callbackHolder), m_supplier(nullptr), m_processor(nullptr), m_stitchManager(nullptr),
      m_ownsComponents(true)
{
    TCSI_ASSERT(m_callbackHolder != nullptr);
    m_processor = CDov2003Processor::getInstance();
    m_stitchManager = CDov2003StitchManager::getInstance(m_callbackHolder);
    // The supplier takes the stitch manager when it is made: the stitch manager comes first.
    m_supplier = CDov2003CommandSupplier::getInstance(m_callbackHolder);
}

// Works with components made elsewhere and leaves their lifetime to the caller. The supplier is
// the one component that may be null, so it has no assertion; the processor and the stitch manager
// are asserted because the methods below call them unguarded.
CUniversalSewingProcessor::CUniversalSewingProcessor(CUniversalSewingProcessorCB* callbackHolder,
                                                     IUspCommandSupplier* supplier, IUspProcessor* processor,
                                                     IUspStitchManager* stitchManager)
    : m_callbackHolder(callbackHolder), m_supplier(supplier), m_processor(processor), m_stitchManager(stitchManager),
      m_ownsComponents(false)
{
    TCSI_ASSERT(m_callbackHolder != nullptr);
    TCSI_ASSERT(m_processor != nullptr);
    TCSI_ASSERT(m_stitchManager != nullptr);
}

CUniversalSewingProcessor::~CUniversalSewingProcessor()
{
    // Components passed in from outside are not destroyed here. Removing this test would tear down
    // objects, and the shared instances, that this facade did not obtain.
    if (!m_ownsComponents) {
        return;
    }
    // The processor is destroyed through the pointer, the other two through static functions of
    // their classes. The callback holder is not deleted in either case; it remains the caller's.
    m_processor->destroyInstance();
    CDov2003StitchManager::destroyInstance();
    CDov2003CommandSupplier::destroyInstance();
}

// Supplier operations (NOTE 1).

bool CUniversalSewingProcessor::checkCommandList()
{
    // Without a supplier the answer is false, so the caller cannot tell a missing supplier from a
    // supplier that answers false. The other guarded operations returning bool work the same way.
    return m_supplier != nullptr && m_supplier->notifyIfNotRegularSewing();
}

bool CUniversalSewingProcessor::getAuxiliaryGeneratorOffsets(double& x, double& y)
{
    // Without a supplier x and y keep the values the caller put in, so they should be read only
    // when this returns true.
    return m_supplier != nullptr && m_supplier->takeTieUpCorrection(x, y);
}

void CUniversalSewingProcessor::prepareCommandListOnRequest()
{
    if (m_supplier != nullptr) {
        m_supplier->prepareIfHistoryEmpty();
    }
}

CUniversalSewingProcessor::CommandPtr CUniversalSewingProcessor::getNextUspDualLayeredCommand(const CommandPtr& current)
{
    // This is the one case in which the method returns a null command, so a caller that may run
    // without a supplier has to test the result. The other guarded operations skip a missing
    // supplier silently; this one also traces a warning.
    if (m_supplier == nullptr) {
        if (g_trace.isEnabled(TCSI::kTraceWarning)) {
            g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryMaster,
                           "CUniversalSewingProcessor::getNextUspDualLayeredCommand()   itsIUspCommandSupplier = 0");
        }
        return CommandPtr();
    }
    CommandPtr next = m_supplier->getNextUspDualLayeredCommand(current);
    if (next.isNull()) {
        // A supplier that has run out yields a stitch that moves nothing, never null.
        next = getNewUspDualLayeredCommand(Command::eSewDualLayered, 0.0, 0.0, 0.0, 0.0);
    }
    return next;
}

void CUniversalSewingProcessor::getBoundaryCommands(CommandPtr& current, CommandPtr& next, bool skipTwo,
                                                    const CommandPtr& currentCommand, std::int32_t parameterId)
{
    // Both current and next are references for the supplier to update. Without a supplier they
    // stay as they were passed in, and no return value reports it.
    if (m_supplier != nullptr) {
        m_supplier->getUpdatedCommands(current, next, skipTwo, currentCommand, parameterId);
    }
}

void CUniversalSewingProcessor::applyCommandMode(std::int32_t parameterId)
{
    if (m_supplier != nullptr) {
        m_supplier->setBackStepping(parameterId);
    }
}

void CUniversalSewingProcessor::loadUtilityStitches(const PARI::ParameterConstPtr& type)
{
    if (m_supplier != nullptr) {
        m_supplier->setTieUpStitchesType(type);
    }
}

void CUniversalSewingProcessor::resetCommandList()
{
    if (m_supplier != nullptr) {
        m_supplier->clearHistory();
    }
}

std::int32_t CUniversalSewingProcessor::restartCommandList()
{
    // Returns the supplier's number of moves. 0 also stands for a missing supplier, so it does not
    // prove that a supplier exists and has no moves.
    return m_supplier == nullptr ? 0 : m_supplier->getNumberOfMoves();
}

void CUniversalSewingProcessor::moveCommandCursor(std::int32_t pattern, bool prepare)
{
    if (m_supplier != nullptr) {
        // The supplier does the repositioning; the facade keeps no cursor or position of its own
        // that would have to be kept in step.
        m_supplier->restartSewing(pattern, prepare);
    }
}

bool CUniversalSewingProcessor::refreshCommandList()
{
    return m_supplier != nullptr && m_supplier->prepareAtCurrentPosition();
}

void CUniversalSewingProcessor::overrideSecuringCommands(const CommandPtr& current, const CommandPtr& second)
{
    if (m_supplier != nullptr) {
        m_supplier->insertSecuringStitchesOnDemand(current, second);
    }
}

void CUniversalSewingProcessor::reserveCommands(std::int32_t first, std::int32_t second)
{
    if (m_supplier != nullptr) {
        m_supplier->reserveCommands(first, second);
    }
}

void CUniversalSewingProcessor::reloadSecuringCommands(const CommandPtr& current)
{
    if (m_supplier != nullptr) {
        m_supplier->insertSecuringStitchesOnThreadCutter(current);
    }
}

void CUniversalSewingProcessor::insertUspDualLayeredCommand(std::int32_t first, CommandPtr pending)
{
    if (m_supplier != nullptr) {
        m_supplier->startTieUp(first, pending);
    }
}

void CUniversalSewingProcessor::setCommandTarget(std::int32_t historySize)
{
    if (m_supplier != nullptr) {
        m_supplier->setMaxHistorySize(historySize);
    }
}

bool CUniversalSewingProcessor::putUspDualLayeredCommand(CommandPtr command)
{
    // True comes only from the supplier. On false the command may not have been accepted, and with
    // no supplier it is simply dropped.
    return m_supplier != nullptr && m_supplier->setPendingCommand(command);
}

void CUniversalSewingProcessor::setGeneratorOption(float accumulatedLength)
{
    if (m_supplier != nullptr) {
        m_supplier->addAccumulatedLength(accumulatedLength);
    }
}

bool CUniversalSewingProcessor::restoreCommandGenerator()
{
    // The result tells whether the supplier restored a generator; false also covers a missing
    // supplier. updateState() takes this same path but discards the answer.
    return m_supplier != nullptr && m_supplier->restoreSavedGenerator();
}

void CUniversalSewingProcessor::saveCommandGenerator(bool keep)
{
    if (m_supplier != nullptr) {
        m_supplier->switchToRegularGenerator(keep);
    }
}

void CUniversalSewingProcessor::useSecondAuxiliaryGenerator()
{
    if (m_supplier != nullptr) {
        m_supplier->switchToAddOnGenerator();
    }
}

void CUniversalSewingProcessor::useFirstAuxiliaryGenerator(CommandPtr pending)
{
    if (m_supplier != nullptr) {
        m_supplier->switchToTieUpGenerator(pending);
    }
}

// The coordinate distributor's hand-overs (NOTE 2).

void CUniversalSewingProcessor::notifyBehaviour()
{
    // The answer of checkCommandList() is dropped because this entry returns nothing. Only the
    // supplier's side effect matters here.
    checkCommandList();
}

void CUniversalSewingProcessor::updateState()
{
    // Whether a generator was really restored is not passed on; a caller that needs to know has to
    // use restoreCommandGenerator().
    restoreCommandGenerator();
}

void CUniversalSewingProcessor::updateValue(bool keep)
{
    // Goes through the facade operation rather than to the supplier directly, so the guard against
    // a missing supplier stays in one place. The neighbouring hand-overs do the same.
    saveCommandGenerator(keep);
}

void CUniversalSewingProcessor::notifyCommand(const PARI::ParameterConstPtr& tieUpType)
{
    loadUtilityStitches(tieUpType);
}

void CUniversalSewingProcessor::releaseDedicatedTieUpStitches(std::int32_t count, CommandPtr pending)
{
    insertUspDualLayeredCommand(count, pending);
}

void CUniversalSewingProcessor::reprocessCommand(const CommandPtr& current)
{
    reloadSecuringCommands(current);
}

void CUniversalSewingProcessor::processDualLayeredCommand(const CommandPtr& current, const CommandPtr& second)
{
    overrideSecuringCommands(current, second);
}

void CUniversalSewingProcessor::processNextCommand(const CommandPtr&, CommandPtr&)
{
    // Both commands are unnamed and unused, so the caller's references stay unchanged. No facade
    // operation wraps endSecuringRun(), so the guard is repeated here instead of being inherited
    // from one.
    if (m_supplier != nullptr) {
        m_supplier->endSecuringRun();
    }
}

void CUniversalSewingProcessor::restartSegment(std::int32_t segment, bool prepare)
{
    // The number goes unchanged into the first argument of moveCommandCursor() and from there into
    // the supplier's restartSewing(); no conversion takes place on the way.
    moveCommandCursor(segment, prepare);
}

void CUniversalSewingProcessor::setBackSteppingHistorySize(std::uint16_t size)
{
    // The unsigned 16-bit size widens to 32 bits without change of value: 65535 stays 65535 and
    // cannot turn negative.
    setCommandTarget(size);
}

// The length-control switches of a pattern (its operations' own name for them).

bool CUniversalSewingProcessor::hasLengthControl(std::int32_t pattern)
{
    // Delegating keeps the two questions from drifting apart: a change to getPatternFlags() also
    // changes this answer.
    return getPatternFlags(pattern);
}

// Stitch manager operations.

void CUniversalSewingProcessor::clearParameterLayer(std::int32_t layer, std::int32_t scope)
{
    // No null test is needed here or in the stitch manager calls that follow, because the
    // constructors obtain or assert the pointer. A new constructor has to keep that rule.
    m_stitchManager->clearParameterLayer(layer, scope);
}

void CUniversalSewingProcessor::clearParameterSingleSetting(std::int32_t setting, std::int32_t scope)
{
    m_stitchManager->clearParameterSingleSetting(setting, scope);
}

bool CUniversalSewingProcessor::applyConnectingStitches(PARI::ParameterConstPtr parameter)
{
    return m_stitchManager->applyConnectingStitches(parameter);
}

void CUniversalSewingProcessor::enterCombiMode()
{
    m_stitchManager->enterCombiMode();
}

void CUniversalSewingProcessor::enterSingleMode()
{
    m_stitchManager->enterSingleMode();
}

bool CUniversalSewingProcessor::isSingleMode()
{
    return m_stitchManager->isSingleMode();
}

std::uint16_t CUniversalSewingProcessor::getCombinationId()
{
    return m_stitchManager->getCombinationId();
}

bool CUniversalSewingProcessor::isCombinationEmpty()
{
    return m_stitchManager->isCombinationEmpty();
}

void CUniversalSewingProcessor::loadAndInsertPattern(const USPI::CatalogReaderPtr& stitch, std::int32_t patternIndex)
{
    m_stitchManager->loadAndInsertPattern(stitch, patternIndex);
}

void CUniversalSewingProcessor::insertCombinationElement(const USPI::CatalogReaderPtr& stitch,
                                                         std::int32_t patternIndex)
{
    m_stitchManager->insertCombinationElement(stitch, patternIndex);
}

void CUniversalSewingProcessor::loadCombinationAndReplacePattern(const USPI::CatalogReaderPtr& stitch,
                                                                 std::int32_t patternIndex)
{
    m_stitchManager->insertCombinationElement(stitch, patternIndex);
}

bool CUniversalSewingProcessor::loadStitchData(const USPI::CatalogReaderPtr& stitch)
{
    // The result is the stitch manager's own and is passed back unchanged, so failure handling is
    // left to the caller.
    return m_stitchManager->loadStitchData(stitch);
}

void CUniversalSewingProcessor::loadSecuringStitchData()
{
    m_stitchManager->loadSecuringStitchData();
}

void CUniversalSewingProcessor::overrideSecuringStitchDataForFunctionChain()
{
    m_stitchManager->overrideSecuringStitchDataForFunctionChain();
}

void CUniversalSewingProcessor::loadSecuringStitch()
{
    m_stitchManager->loadSecuringStitch();
}

bool CUniversalSewingProcessor::reapplyElongation()
{
    return m_stitchManager->reapplyElongation();
}

void CUniversalSewingProcessor::resetCombination()
{
    m_stitchManager->resetCombination();
}

void CUniversalSewingProcessor::removePatternFromCombination(std::int32_t patternIndex)
{
    m_stitchManager->removePatternFromCombination(patternIndex);
}

void CUniversalSewingProcessor::restoreSettings(std::int32_t kind)
{
    m_stitchManager->restoreSettings(kind);
}

void CUniversalSewingProcessor::saveCombination()
{
    m_stitchManager->saveCombination();
}

void CUniversalSewingProcessor::saveCombinationAs(const USPI::CatalogWriterPtr& entry)
{
    m_stitchManager->saveCombinationAs(entry);
}

void CUniversalSewingProcessor::saveExpFile(bool dedicated)
{
    m_stitchManager->saveExpFile(dedicated);
}

void CUniversalSewingProcessor::savePatternSettings()
{
    m_stitchManager->savePatternSettings();
}

void CUniversalSewingProcessor::saveSettings()
{
    m_stitchManager->saveSettings();
}

void CUniversalSewingProcessor::storeCombination()
{
    m_stitchManager->storeCombination();
}

// Processor adaptor operations.

PARI::ParameterConstPtr CUniversalSewingProcessor::getControlInput(std::int32_t parameterId, std::int32_t pattern,
                                                                   std::int32_t segment, std::int32_t action)
{
    // The processor fills this pointer through a reference. If it leaves it alone, the caller gets
    // the default-constructed pointer, so the result should be tested before use.
    PARI::ParameterConstPtr parameter;
    // The processor has two overloads, and only the one with an address takes the three indices.
    // For (-1, -1, -1) they are dropped; for (0, 0, -1) all three are passed, including the
    // negative action.
    if (isCombinationWide(pattern, segment, action)) {
        m_processor->getControlInput(parameter, parameterId);
    } else {
        m_processor->getControlInput(parameter, parameterId, pattern, segment, action);
    }
    return parameter;
}

PARI::ParameterConstPtr CUniversalSewingProcessor::getStateOutput(std::int32_t parameterId, std::int32_t pattern,
                                                                  std::int32_t segment, std::int32_t action)
{
    PARI::ParameterConstPtr parameter;
    // The choice is the same as in getControlInput(), so an address means the same thing for
    // inputs and outputs.
    if (isCombinationWide(pattern, segment, action)) {
        m_processor->getStateOutput(parameter, parameterId);
    } else {
        m_processor->getStateOutput(parameter, parameterId, pattern, segment, action);
    }
    return parameter;
}

void CUniversalSewingProcessor::getElementTitles(std::string& text, std::int32_t pattern, std::int32_t segment,
                                                 std::int32_t action)
{
    m_processor->describePosition(text, pattern, segment, action);
}

void CUniversalSewingProcessor::getMaxSpeed(std::int32_t& speed, std::int32_t& speedCopy, std::int32_t ignored)
{
    m_processor->getMaxSpeed(speed, speedCopy, ignored);
}

bool CUniversalSewingProcessor::getCombinationTitle(std::string& title)
{
    return m_processor->getCombinationTitle(title);
}

void CUniversalSewingProcessor::getCurrentPatternTitle(std::string& title)
{
    m_processor->getCurrentPatternTitle(title);
}

void CUniversalSewingProcessor::getCurrentPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action)
{
    m_processor->getCurrentPosition(pattern, segment, action);
}

void CUniversalSewingProcessor::setCommandCreatorOption(double& extentY)
{
    // Despite the name, this hands the caller's variable to a getter: extentY is for receiving a
    // value, not for supplying one.
    m_processor->getCurrentScaledExtendY(extentY);
}

void CUniversalSewingProcessor::getCurrentSegmentTitle(std::string& title)
{
    m_processor->getCurrentSegmentTitle(title);
}

PARI::ParameterConstPtr CUniversalSewingProcessor::getParameter(std::int32_t parameterId)
{
    PARI::ParameterConstPtr parameter;
    // This lookup takes no position; a value at a pattern, segment or action has to be asked for
    // through getControlInput() instead.
    m_processor->getMachineControlInput(parameter, parameterId);
    return parameter;
}

bool CUniversalSewingProcessor::getMaxDifferenceCoords(float& xDifference, float& xLow, float& xHigh,
                                                       std::int32_t first, std::int32_t second, std::int32_t third,
                                                       std::int32_t fourth, float& ffxLow, float& ffxHigh,
                                                       float& yDifference, float& yLow, float& yHigh)
{
    // The argument order must match exactly: three x results, the four integers, the two ffx
    // results, then the three y results. The eight results are all float references, so swapping
    // two of them would still compile.
    return m_processor->setMaxDifferenceCoords(xDifference, xLow, xHigh, first, second, third, fourth, ffxLow, ffxHigh,
                                               yDifference, yLow, yHigh);
}

void CUniversalSewingProcessor::getNeighbourInfo(std::int32_t& patterns, std::int32_t& segments, std::int32_t& actions)
{
    m_processor->getElementCounts(patterns, segments, actions);
}

void CUniversalSewingProcessor::findPatternsOfType(std::int32_t& back, std::int32_t& forward, std::int32_t& last)
{
    // The three answers come from three separate processor calls, one for each variable: the start
    // of the sequence goes to back, its end to forward and the last pattern index to last.
    m_processor->findSequenceStart(back);
    m_processor->findSequenceEnd(forward);
    m_processor->getLastPatternIndex(last);
}

bool CUniversalSewingProcessor::getCombinationInfo(std::string& text)
{
    // The text is a presser foot recommendation. The bool comes from the processor and should be
    // tested before the text is used.
    return m_processor->getCommonPresserFootRecommendation(text);
}

PARI::ParameterConstPtr CUniversalSewingProcessor::getElementAt(std::int32_t pattern, std::int32_t segment,
                                                                std::int32_t action, std::int32_t parameterId)
{
    return m_processor->getPropertyAt(pattern, segment, action, parameterId);
}

bool CUniversalSewingProcessor::getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment,
                                                        MSBI::CSewCombinationStitches* stitches,
                                                        const PARI::ParameterConstPtr& ranges, bool* inRange,
                                                        std::int32_t third, std::int32_t fourth)
{
    // stitches and inRange are raw pointers passed on untested, and the facade neither keeps nor
    // frees them; both remain the caller's.
    return m_processor->getVisualStitchSnapshot(pattern, segment, stitches, ranges, inRange, third, fourth);
}

bool CUniversalSewingProcessor::getPatternFlags(std::int32_t pattern)
{
    return m_processor->hasPatternFunctionSwitch(pattern);
}

bool CUniversalSewingProcessor::checkOrientationAngle(bool currentPatternOnly)
{
    return m_processor->isRotated(currentPatternOnly);
}

bool CUniversalSewingProcessor::releaseCommandIterator()
{
    // Releases nothing: this is a query whether sewing stands at the first stitch, and the facade
    // changes no state of its own.
    return m_processor->isAtFirstStitch();
}

void CUniversalSewingProcessor::isElementValid(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action)
{
    // There is no return value, so the result can only be read from the three references. Callers
    // that still need the original position must copy it before the call.
    m_processor->getSequenceJumpTarget(pattern, segment, action);
}

bool CUniversalSewingProcessor::isProcessed()
{
    return m_processor->isProcessed();
}

bool CUniversalSewingProcessor::isSidewayMotionRequired()
{
    return m_processor->isSidewayMotionRequired();
}

bool CUniversalSewingProcessor::isSkipOrRotationRequired()
{
    return m_processor->isSkipOrRotationRequired();
}

bool CUniversalSewingProcessor::process(bool force)
{
    return m_processor->process(force);
}

void CUniversalSewingProcessor::registerControlInputObserver(Observer* observer)
{
    // The facade keeps no list of observers. An observer registered for control inputs has to be
    // removed with the matching control input operation, since state outputs use a separate pair
    // of calls.
    m_processor->addControlInputObserver(observer);
}

void CUniversalSewingProcessor::registerStateOutputObserver(Observer* observer)
{
    m_processor->addStateOutputObserver(observer);
}

void CUniversalSewingProcessor::unregisterControlInputObserver(Observer* observer)
{
    m_processor->removeControlInputObserver(observer);
}

void CUniversalSewingProcessor::unregisterStateOutputObserver(Observer* observer)
{
    m_processor->removeStateOutputObserver(observer);
}

void CUniversalSewingProcessor::reset()
{
    m_processor->reset();
}

bool CUniversalSewingProcessor::rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    return m_processor->rewind(pattern, segment, action);
}

bool CUniversalSewingProcessor::setControlLinkRange(const PARI::ParameterConstPtr& parameter,
                                                    const USPI::SElementAddress* where, bool notify, bool update,
                                                    bool force)
{
    // This test also guards the dereferences below: a null address returns here, so where-> is
    // reached only with a valid pointer.
    if (isCombinationWide(where)) {
        return m_processor->setControlLinkRange(parameter, notify, update, force);
    }
    return m_processor->setControlLinkRange(parameter, where->pattern, where->segment, where->action, notify, update,
                                            force);
}

bool CUniversalSewingProcessor::setControlLinkValue(const PARI::ParameterConstPtr& parameter,
                                                    const USPI::SElementAddress* where, bool notify, bool update,
                                                    bool force, std::int32_t layer)
{
    // Same choice as in setControlLinkRange(), with the layer passed on in both branches. An
    // address object that reports itself as combination-wide is treated exactly like a null one.
    if (isCombinationWide(where)) {
        return m_processor->setControlLinkValue(parameter, notify, update, force, layer);
    }
    return m_processor->setControlLinkValue(parameter, where->pattern, where->segment, where->action, notify, update,
                                            force, layer);
}

void CUniversalSewingProcessor::setProcessorSetting(bool patternBreakEnabled)
{
    m_processor->setPatternBreakEnabled(patternBreakEnabled);
}

void CUniversalSewingProcessor::restartProcessing(bool observeTemporaryBreaks)
{
    m_processor->reinitialize(observeTemporaryBreaks);
}

void CUniversalSewingProcessor::setupLengthControl(std::int32_t pattern, std::int32_t segment)
{
    m_processor->applyLengthControlAt(pattern, segment);
}

// The callback holder.

void CUniversalSewingProcessor::registerUserCB(USPI::IUniversalSewingProcessorUserCB* callback)
{
    // The holder is the object that was given to the supplier and the stitch manager at
    // construction, so registering here needs no call to either. The facade stores no copy of the
    // callback.
    m_callbackHolder->setItsIUniversalSewingProcessorUserCB(callback);
}

void CUniversalSewingProcessor::unregisterUserCB(USPI::IUniversalSewingProcessorUserCB* callback)
{
    // The callback to be withdrawn is named explicitly, so the caller must pass the pointer it
    // registered.
    m_callbackHolder->clearItsIUniversalSewingProcessorUserCB(callback);
}

// The facade's own command operations.

CUniversalSewingProcessor::CommandPtr
CUniversalSewingProcessor::getNewUspDualLayeredCommand(std::int32_t type, double needleX, double relativeNeedleX,
                                                       double fabricFeedY, double fabricFeedX)
{
    // In this argument list the Y feed comes before the X feed. All four values are doubles, so a
    // swapped pair would go unnoticed by the compiler.
    return CUspDualLayeredCommand::create(type, needleX, relativeNeedleX, fabricFeedY, fabricFeedX);
}

// Changes the command in place; the returned pointer is null on every path, so the result must be
// read from the argument. Each call also flips the type, so repeated calls alternate between
// mirroring the feed and mirroring the needle.
CUniversalSewingProcessor::CommandPtr CUniversalSewingProcessor::testSwapCommandCoordinates(CommandPtr& command)
{
    if (command.isNull()) {
        return CommandPtr();
    }
    switch (command->getCommandType()) {
    case Command::eSewDualLayeredAbsoluteCoord:
        // Only the feed changes sign here; the needle values stay. An absolute command with feed Y
        // 2.0 becomes a relative one with -2.0, and the next call then mirrors the needle.
        command->setFabricFeedY(-command->getFabricFeedY());
        command->setCommandType(Command::eSewDualLayeredRelativeCoord);
        break;
    case Command::eSewDualLayeredRelativeCoord:
        command->setNeedleX(-command->getNeedleX());
        // Reads the needle value just negated above, so the order matters: 3.0 becomes -3.0 and
        // the relative value becomes 2.0 * -3.0 = -6.0. Computed first, it would keep the old
        // sign.
        command->setRelativeNeedleX(2.0 * command->getNeedleX());
        command->setCommandType(Command::eSewDualLayeredAbsoluteCoord);
        break;
    default:
        // Any other type has no defined starting point for mirroring, so needle and feed are both
        // preset. The command ends as relative, so the next call mirrors the needle to -3.0 and
        // -6.0.
        presetNeedle(*command);
        command->setFabricFeedY(2.0);
        command->setCommandType(Command::eSewDualLayeredRelativeCoord);
        break;
    }
    return CommandPtr();
}

// Writes fixed values instead of mirroring, so repeated calls only alternate the type while the
// numbers settle at needle 3.0 and 6.0 and feed Y 2.0. As in the swap operation, the command is
// changed in place and the returned pointer is null.
CUniversalSewingProcessor::CommandPtr CUniversalSewingProcessor::testPresetCommandA(CommandPtr& command)
{
    if (command.isNull()) {
        return CommandPtr();
    }
    switch (command->getCommandType()) {
    case Command::eSewDualLayeredAbsoluteCoord:
        // Only the feed is written when turning to relative; the needle values the command already
        // had are kept.
        command->setFabricFeedY(2.0);
        command->setCommandType(Command::eSewDualLayeredRelativeCoord);
        break;
    case Command::eSewDualLayeredRelativeCoord:
        presetNeedle(*command);
        command->setCommandType(Command::eSewDualLayeredAbsoluteCoord);
        break;
    default:
        // Sets both groups of values because neither can be assumed for another type. Unlike the
        // default case of testSwapCommandCoordinates, the command ends as absolute.
        presetNeedle(*command);
        command->setFabricFeedY(2.0);
        command->setCommandType(Command::eSewDualLayeredAbsoluteCoord);
        break;
    }
    return CommandPtr();
}

CUniversalSewingProcessor::CommandPtr CUniversalSewingProcessor::testPresetCommandB(CommandPtr& command)
{
    // Shares the code of testPresetCommandA, so a change there also changes this operation and
    // testPresetCommandC. The caller's pointer is passed by reference, and its command is the one
    // altered.
    return testPresetCommandA(command);
}

CUniversalSewingProcessor::CommandPtr CUniversalSewingProcessor::testPresetCommandC(CommandPtr& command)
{
    // Returns the null pointer that testPresetCommandA returns; here too the outcome is found in
    // the command itself.
    return testPresetCommandA(command);
}

} // namespace USP

// NOTE 1: the facade keeps the names its user knows; its components name their operations after
// what they do. Each facade operation calls the component operation in the same place of the
// component's own order:
//   command supplier: checkCommandList -> notifyIfNotRegularSewing, getAuxiliaryGeneratorOffsets ->
//   takeTieUpCorrection, prepareCommandListOnRequest -> prepareIfHistoryEmpty, getBoundaryCommands ->
//   getUpdatedCommands, applyCommandMode -> setBackStepping, loadUtilityStitches -> setTieUpStitchesType,
//   resetCommandList -> clearHistory, restartCommandList -> getNumberOfMoves, moveCommandCursor ->
//   restartSewing, refreshCommandList -> prepareAtCurrentPosition, overrideSecuringCommands ->
//   insertSecuringStitchesOnDemand, reloadSecuringCommands -> insertSecuringStitchesOnThreadCutter,
//   insertUspDualLayeredCommand -> startTieUp, setCommandTarget -> setMaxHistorySize,
//   putUspDualLayeredCommand -> setPendingCommand, setGeneratorOption -> addAccumulatedLength,
//   restoreCommandGenerator -> restoreSavedGenerator, saveCommandGenerator -> switchToRegularGenerator,
//   useSecondAuxiliaryGenerator -> switchToAddOnGenerator, useFirstAuxiliaryGenerator ->
//   switchToTieUpGenerator;
//   processor adaptor: getElementTitles -> describePosition, setCommandCreatorOption ->
//   getCurrentScaledExtendY, getParameter -> getMachineControlInput, getMaxDifferenceCoords ->
//   setMaxDifferenceCoords, getNeighbourInfo -> getElementCounts, findPatternsOfType ->
//   findSequenceStart, findSequenceEnd and getLastPatternIndex, getCombinationInfo ->
//   getCommonPresserFootRecommendation, getElementAt -> getPropertyAt, getPatternFlags ->
//   hasPatternFunctionSwitch, checkOrientationAngle -> isRotated, releaseCommandIterator ->
//   isAtFirstStitch, isElementValid -> getSequenceJumpTarget, register/unregister...Observer ->
//   add/remove...Observer, setProcessorSetting -> setPatternBreakEnabled, restartProcessing ->
//   reinitialize, setupLengthControl -> applyLengthControlAt.
// The other operations call the component operation of the same name.
//
// NOTE 2: the sewing controller's coordinate distributor knows some of the supplier operations by
// names of its own; they are the same operations as these facade slots: notifyBehaviour ->
// checkCommandList, updateState -> restoreCommandGenerator, updateValue -> saveCommandGenerator,
// notifyCommand -> loadUtilityStitches, releaseDedicatedTieUpStitches -> insertUspDualLayeredCommand,
// reprocessCommand -> reloadSecuringCommands, processDualLayeredCommand -> overrideSecuringCommands,
// restartSegment -> moveCommandCursor, setBackSteppingHistorySize -> setCommandTarget. The
// distributor calls them where it saves and restores the interrupted generator, hands over the
// tie-up type, releases the tie-up stitches, inserts securing stitches at the thread cutter or on
// demand, restarts a segment and sizes the back-stepping history. processNextCommand comes when
// the securing stitches on demand are switched off: the supplier gives up a run under way (the
// distributor then returns to the regular generator); signal has no counterpart and does nothing.
// The sewing controller's operations ask hasLengthControl, which is getPatternFlags.

/*
 * Takes a combination of patterns from hand-over to sewing. reinitialize() first loads the
 * machine's links from the default factory, setCombination() checks a tree and roots the sewing
 * walk in it, process() prepares its elements, and rewind() then places the walk for command
 * delivery. Three flags, for set up, initialized and processed, guard these steps, and a step
 * taken too early reports an error and returns false. Parameter lookups start at the walk's
 * current element and fall back to the machine's maps, so the same question can have another
 * answer after the walk moves. Changes of the machine range flow back in as link notices and reach
 * the command creator of each iterator.
 */
#include "stitch_processor/USP/processor/CProcessor.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "stitch_processor/USP/commands/CCommandCreator.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/operands/CMachineControlLink.h"
#include "stitch_processor/USP/processor/CProcessorCommandIterator.h"
#include "stitch_processor/USP/processor/IErrorHandler.h"
#include "stitch_processor/USP/operands/IMachineDefaultFactory.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/IProcessorStatusObserver.h"
#include "stitch_processor/USP/processor/ProcessorValues.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorParameterObserver.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <algorithm>
#include <string>

namespace USP {

namespace {

// Codes for the error handler. 24, 25 and 26 follow the order of calls: reinitialize() has not
// run, no combination is initialized, process() has not succeeded yet. The warning code below goes
// to onWarning(), so its number does not compete with these.
constexpr std::int32_t kErrorCannotProcess = 7;
constexpr std::int32_t kErrorNotSetUp = 24;
constexpr std::int32_t kErrorNotInitialized = 25;
constexpr std::int32_t kErrorNotProcessed = 26;
constexpr std::int32_t kErrorSewingMode = 29;
constexpr std::int32_t kWarningResetIncomplete = 1;

// The inputs that process() starts to observe on request and that rewind() sets back to 0. Both
// loops read this list, so an id added here takes part in both.
constexpr std::uint16_t kTemporaryBreakInputs[] = {
    ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END,
    ParamId::SEW_SEGMENT_TEMPORARY_BREAK_AT_END,
    ParamId::SEW_COMBINATION_TEMPORARY_BREAK_AT_END,
};

// Shared by all processor objects and reachable only through the two accessors near the end.
// Neither reset() nor reinitialize() changes it, so a setting outlives a change of combination.
bool g_patternBreakEnabled = false;

// Removes one entry per call and leaves the list alone when the entry is not found. An observer
// that was added twice therefore has to be removed twice.
template <class T>
void removeFirstEntry(std::vector<T*>& list, T* entry)
{
    auto found = std::find(list.begin(), list.end(), entry);
    if (found != list.end()) {
        list.erase(found);
    }
}

OperandPtr findMachineLink(const AElement::MachineLinkMap& map, std::int32_t id)
{
    // Ids are signed in the interface but unsigned as map keys. Without this test an id of -1
    // would be cast to 4294967295 and looked up as if it were a real key.
    if (id < 0) {
        return OperandPtr();
    }
    auto found = map.find(static_cast<std::uint32_t>(id));
    return found == map.end() ? OperandPtr() : found->second;
}

// The value of an element's own control input of the id; false without one.
bool ownInputValueOf(const AElement& element, std::uint16_t id, double& out)
{
    // The qualified call runs AElement's own getControlInput() even if a derived element overrides
    // it. Parents and the machine's map are not asked, so an inherited value does not count here.
    return processorvalues::readDouble(element.AElement::getControlInput(id), out);
}

// The comparison is strict and a missing input counts as not above. With threshold 0.0 an input of
// 15 gives true, while 0 or no input gives false.
bool isOwnInputAbove(const AElement& element, std::uint16_t id, double threshold)
{
    double value = 0.0;
    return ownInputValueOf(element, id, value) && value > threshold;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

CProcessor::CProcessor()
    : myCommandIterator(std::make_unique<CCommandIterator>()),
      itsParameterNotifier(std::make_unique<CParameterNotifierAdapter>(this))
{
    // Both commands exist from the start with zero values and the widest X range used here, -10000
    // to 10000, so that code reading them before the first delivery does not meet a null pointer.
    CCommand::create(myReferenceCommand, USPI::IUspDualLayeredCommand::eSewDualLayered, 0.0, 0.0, 0.0, -10000.0,
                     10000.0, 0.0);
    CCommand::create(myCurrentCommand, USPI::IUspDualLayeredCommand::eSewDualLayered, 0.0, 0.0, 0.0, -10000.0, 10000.0,
                     0.0);
    myCommandIterator->getCommandCreator().makeDefaultSecuringData();
    // The iterator keeps a plain pointer back to this object. That holds because the processor
    // owns the iterator and cannot be copied.
    myCommandIterator->setProcessor(this);
}

CProcessor::~CProcessor()
{
    // The walks point into the tree without counting: they go before the combination.
    mySecuringIteratorA.reset();
    mySecuringIteratorB.reset();
    myPreviousIterator.reset();
    myPrePreviousIterator.reset();
    myCommandIterator.reset();
    // Released in the body on purpose of order: members are destroyed only after the body ends, so
    // the notifier and the machine maps that were handed to the elements still exist while the
    // tree goes.
    itsCombination = ElementPtr();
}

// Replaces the machine's links. Observers get an exit notice for each old link before the maps are
// cleared and an enter notice for each new one after they are filled. Swapping these steps would
// announce the wrong set of ids, since the notices are driven by the maps themselves.
void CProcessor::reinitialize(bool observeTemporaryBreaks)
{
    reset();
    for (const auto& [id, link] : myMachineControlInputs) {
        notifyControlInputs(&Observer::onExitScope, static_cast<std::int32_t>(id));
    }
    for (const auto& [id, link] : myMachineStateOutputs) {
        notifyStateOutputs(&Observer::onExitScope, static_cast<std::int32_t>(id));
    }
    acquireControlLinks();
    acquireStateOutputs();
    // Has to follow acquireStateOutputs(), which clears the map, and precede the enter notices, so
    // that observers hear of the added outputs too.
    addMissingStateOutputs();
    for (const auto& [id, link] : myMachineControlInputs) {
        notifyControlInputs(&Observer::onEnterScope, static_cast<std::int32_t>(id));
    }
    for (const auto& [id, link] : myMachineStateOutputs) {
        notifyStateOutputs(&Observer::onEnterScope, static_cast<std::int32_t>(id));
    }
    mySetUp = true;
    // The combination is not released here, but process() answers with error 25 until one is set
    // again. Setting it again is also what hands the new maps to its elements.
    myInitialized = false;
    myProcessed = false;
    myObserveTemporaryBreaks = observeTemporaryBreaks;
    myReinitializeFlag = observeTemporaryBreaks;
    // The loop runs over a copy of the list, as in the other status notices, so an observer may
    // add or remove observers from inside its callback without breaking the iteration. One removed
    // during the round can still be called in it and has to stay alive until the round ends.
    for (IProcessorStatusObserver* observer : std::vector<IProcessorStatusObserver*>(myStatusObservers)) {
        observer->onSetUp();
    }
}

void CProcessor::acquireControlLinks()
{
    acquireMachineLinks(myMachineControlInputs, &IMachineDefaultFactory::getControlLinkIds,
                        &IMachineDefaultFactory::getControlLink);
}

void CProcessor::acquireStateOutputs()
{
    acquireMachineLinks(myMachineStateOutputs, &IMachineDefaultFactory::getStateOutputIds,
                        &IMachineDefaultFactory::getStateOutput);
}

// Common body of the two functions above, which differ only in the pair of factory methods they
// pass. The first method yields the ids, the second is then called once for each id. The map is
// emptied first, so links of an earlier factory do not linger.
void CProcessor::acquireMachineLinks(MachineLinkMap& map,
                                     void (IMachineDefaultFactory::*ids)(PARI::CParamIdKeySet&) const,
                                     OperandPtr (IMachineDefaultFactory::*link)(std::uint32_t) const)
{
    TCSI_ASSERT(itsMachineDefaultFactory != nullptr);
    map.clear();
    PARI::CParamIdKeySet keys;
    (itsMachineDefaultFactory->*ids)(keys);
    std::vector<std::int32_t> list;
    keys.toVector(list);
    for (std::int32_t id : list) {
        // Shared with the factory, not copied.
        map[static_cast<std::uint32_t>(id)] = (itsMachineDefaultFactory->*link)(static_cast<std::uint32_t>(id));
    }
}

// Makes sure that the two outputs this class writes itself exist at machine level:
// applySewableRange() needs the first, the snapshot mode functions the second. An output that the
// factory supplied is kept.
void CProcessor::addMissingStateOutputs()
{
    struct Output {
        std::uint16_t id;
        PARI::VariantPtr value, min, max;
    };
    // The variant types matter as well as the values. The range output is a float because
    // applySewableRange() publishes float limits, and setStateOutputRange() turns down a parameter
    // of another type; the mode is a bool to match the true and false written later.
    const Output outputs[] = {
        {ParamId::SEW_RANGE_SEWABLE, PARI::VariantPtr(new PARI::CVariant(0.0f)),
         PARI::VariantPtr(new PARI::CVariant(-10000.0f)), PARI::VariantPtr(new PARI::CVariant(10000.0f))},
        {ParamId::SEW_SNAPSHOT_MODE, PARI::VariantPtr(new PARI::CVariant(false)),
         PARI::VariantPtr(new PARI::CVariant(false)), PARI::VariantPtr(new PARI::CVariant(true))},
    };
    for (const Output& output : outputs) {
        // findMachineLink() gives null both for an absent id and for an id stored with a null
        // link, so either case gets the default output.
        if (!findMachineLink(myMachineStateOutputs, output.id).isNull()) {
            continue;
        }
        PARI::ParameterPtr parameter(new PARI::CParameter(output.id, output.value, output.min, output.max));
        myMachineStateOutputs[output.id] = OperandPtr(new CMachineControlLink(parameter));
    }
}

// ---------------------------------------------------------------------------------------------
// The combination

bool CProcessor::setCombination(const ElementPtr& combination)
{
    // The look-ahead copies and bookmarks hold positions in the old tree, so they go before that
    // tree can be released further down.
    dropLookAheadIterators();
    mySecuringIteratorA.reset();
    // Bookmark B points into the old tree as well; it is made again before it is used.
    mySecuringIteratorB.reset();
    // A combination without patterns is treated like null: both end in detachCombination() and the
    // answer false. Passing null is therefore the way to clear the processor, and false does not
    // always mean a broken combination.
    ElementPtr taken = combination;
    if (!taken.isNull() && taken->getChildCount() == 0) {
        taken = ElementPtr();
    }
    if (!itsCombination.isNull()) {
        CElementPointer& pointer = myCommandIterator->getElementPointer();
        // transitScope() compares two positions, so the old one is copied before the pointer is
        // invalidated. This happens while itsCombination still keeps the old elements alive,
        // because the notices are worked out from them.
        const CElementPointer old(pointer);
        pointer.invalidate();
        transitScope(old, pointer);
    }
    bool result = false;
    if (!taken.isNull()) {
        // The elements receive the machine's links before the check and before initialize(), whose
        // range lookup already starts from an element of this tree.
        taken->setMachineControlInputs(myMachineControlInputs);
        taken->setMachineStateOutputs(myMachineStateOutputs);
        // A combination that fails its check is not kept either (see NOTE 1).
        result = taken->checkConsistencyTree(true, false) && initialize(taken);
    }
    // Cleared on success too: a new combination has to pass process() before rewind() accepts it.
    // The observers registered for the previous one are removed as well, and process() registers
    // them anew.
    myProcessed = false;
    removeMachineLinkObservers();
    if (!result) {
        detachCombination();
    }
    return result;
}

// Depends on an earlier reinitialize(). On failure after the combination was taken, it stays in
// itsCombination; setCombination() lets it go by calling detachCombination().
bool CProcessor::initialize(const ElementPtr& combination)
{
    if (!mySetUp) {
        reportError(kErrorNotSetUp, "CProcessor::initialize()");
        return false;
    }
    CElementPointer& pointer = myCommandIterator->getElementPointer();
    const bool cyclic = pointer.isCyclic();
    if (combination.isNull()) {
        myInitialized = false;
        return false;
    }
    combination->setParameterNotifier(itsParameterNotifier.get());
    itsCombination = combination;
    pointer.setRoot(combination.get());
    // The walk has to stand at the new root before the position is published and before
    // applySewableRange() looks up the range inputs, since both read the current position.
    pointer.toRoot();
    publishPosition();
    pointer.setCyclic(false);
    applySewableRange();
    // Asks for pattern 0, segment 0, action 0. A tree may have patterns and still hold no stitch,
    // and such a tree is refused; the walk's previous cyclic setting is then put back.
    if (pointer.getElementAt(0, 0, 0) != nullptr) {
        pointer.toRoot();
        myInitialized = true;
        return true;
    }
    pointer.setCyclic(cyclic);
    myInitialized = false;
    return false;
}

void CProcessor::detachCombination()
{
    itsCombination = ElementPtr();
    CElementPointer& pointer = myCommandIterator->getElementPointer();
    pointer.invalidate();
    pointer.setRoot(nullptr);
    myCommandIterator->getCommandCreator().reset(false);
}

void CProcessor::getCombination(ElementPtr& combination)
{
    combination = itsCombination;
}

// The index is zero-based, so three patterns give 2. No combination and an empty one both give -1,
// which lets a loop up to this index simply not run.
std::int32_t CProcessor::getLastPatternIndex()
{
    return itsCombination.isNull() ? -1 : itsCombination->getChildCount() - 1;
}

// The copies trail the sewing walk, so a jump of the position makes them stale. That is why a new
// combination, a reset and a rewind all call this first.
void CProcessor::dropLookAheadIterators()
{
    myPreviousIterator.reset();
    myPrePreviousIterator.reset();
}

// Clears every observer of the machine's links, not just this processor. Other code that watches
// such a link has to register again after a reset or a change of combination. Links owned by
// elements are not visited.
void CProcessor::removeMachineLinkObservers()
{
    for (const MachineLinkMap* map : {&myMachineControlInputs, &myMachineStateOutputs}) {
        for (const auto& [id, link] : *map) {
            if (!link.isNull()) {
                link->removeAllControlLinkObservers();
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Process, reset, rewind

bool CProcessor::process(bool force)
{
    if (!myInitialized || itsCombination.isNull()) {
        reportError(kErrorNotInitialized, "CProcessor::process()");
        bool result = false;
        for (IProcessorStatusObserver* observer : std::vector<IProcessorStatusObserver*>(myStatusObservers)) {
            observer->onProcessed(&result);
        }
        return false;
    }
    // Common ending for failures after the entry check: it reports false to the observers and
    // returns it, so the calling line can return at once. The error itself is reported before this
    // is called.
    const auto fail = [this] {
        bool result = false;
        for (IProcessorStatusObserver* observer : std::vector<IProcessorStatusObserver*>(myStatusObservers)) {
            observer->onProcessed(&result);
        }
        return false;
    };
    float lower = 0.0f;
    float upper = 0.0f;
    getSewableRangeX(lower, upper);
    CCommandCreator& creator = myCommandIterator->getCommandCreator();
    creator.reset(isCombinationMode());
    creator.setXRange(lower, upper);
    // Registers on the range links in force, so that a later change arrives in
    // onControlLinkChanged() and the sewable range is worked out again without another process().
    observeMachineRanges();
    applySewableRange();
    if (!checkSewingMode()) {
        return fail();
    }
    if (!itsCombination->process(force, true, false)) {
        reportError(kErrorCannotProcess, "CProcessor::process()   " + titlePath());
        return fail();
    }
    if (myObserveTemporaryBreaks) {
        observeTemporaryBreaks();
    }
    // Processing leaves the walk without a position. rewind() has to place it before commands are
    // taken from a known start.
    myCommandIterator->getElementPointer().invalidate();
    itsCombination->updateHasUserSettings();
    myProcessed = true;
    bool result = true;
    for (IProcessorStatusObserver* observer : std::vector<IProcessorStatusObserver*>(myStatusObservers)) {
        observer->onProcessed(&result);
    }
    return true;
}

// Combination mode cannot be sewn together with the three modes tested below; outside combination
// mode nothing is tested. The first match decides the message, so a combination with both LMS and
// manual mode active reports LMS alone. itsCombination must not be null here, which process() has
// ensured.
bool CProcessor::checkSewingMode()
{
    if (!isCombinationMode()) {
        return true;
    }
    const char* mode = nullptr;
    if (itsCombination->isLmsActive()) {
        mode = "Combination has LMS-Mode included   ";
    } else if (itsCombination->isManualActive()) {
        mode = "Combination has Manual-Mode included   ";
    } else if (itsCombination->isStitchCounterActive()) {
        mode = "Combination has StitchCounter-Mode included   ";
    }
    if (mode == nullptr) {
        return true;
    }
    reportError(kErrorSewingMode, mode + titlePath());
    return false;
}

void CProcessor::observeMachineRanges()
{
    for (std::uint16_t id : {ParamId::SEW_MACHINE_RANGE_X, ParamId::SEW_RESTRICTED_RANGE_X}) {
        const OperandPtr link = findControlInputOperand(id);
        if (!link.isNull()) {
            link->addControlLinkObserver(this);
        }
    }
}

void CProcessor::observeTemporaryBreaks()
{
    for (std::uint16_t id : kTemporaryBreakInputs) {
        const OperandPtr link = findControlInputOperand(id);
        if (!link.isNull()) {
            link->addControlLinkObserver(this);
        }
    }
}

// Undoes process() but keeps the combination, so process() can follow directly. When nothing was
// processed it stops early: the look-ahead copies and bookmark A are gone, but the status
// observers are not called.
void CProcessor::reset()
{
    dropLookAheadIterators();
    mySecuringIteratorA.reset();
    if (itsCombination.isNull() || !myProcessed) {
        return;
    }
    CElementPointer& pointer = myCommandIterator->getElementPointer();
    // Remembered because the pointer is invalidated twice below; the setting is written back after
    // the last one, so the walk keeps its cyclic behaviour across a reset.
    const bool cyclic = pointer.isCyclic();
    const CElementPointer old(pointer);
    pointer.invalidate();
    transitScope(old, pointer);
    // An incomplete reset of the elements is only a warning. The state still goes back to not
    // processed and the observers still hear of the reset.
    if (!itsCombination->reset(true, true)) {
        reportWarning(kWarningResetIncomplete, "CProcessor::reset()" + titlePath());
    }
    removeMachineLinkObservers();
    pointer.invalidate();
    pointer.setCyclic(cyclic);
    myProcessed = false;
    for (IProcessorStatusObserver* observer : std::vector<IProcessorStatusObserver*>(myStatusObservers)) {
        observer->onReset();
    }
}

// A rewind without a combination returns false silently, whereas one before process() reports
// error 26 and tells the status observers. The look-ahead copies are dropped in both cases.
bool CProcessor::rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    // Only a rewind to the start of an element drops the feed gathered so far, also when the
    // rewind fails (see NOTE 2).
    if (action < 0) {
        myCommandIterator->getCommandCreator().resetAccumulatedFFY();
    }
    dropLookAheadIterators();
    if (itsCombination.isNull()) {
        return false;
    }
    if (!myProcessed) {
        reportError(kErrorNotProcessed, "CProcessor::rewind()   " + titlePath());
        bool result = false;
        for (IProcessorStatusObserver* observer : std::vector<IProcessorStatusObserver*>(myStatusObservers)) {
            observer->onRewound(&result);
        }
        return false;
    }
    // Temporary breaks belong to the run that is being left, so their temporary values go back to
    // 0 before the walk is placed. Otherwise a break requested earlier could still be in force at
    // the new position.
    for (std::uint16_t id : kTemporaryBreakInputs) {
        const OperandPtr link = findControlInputOperand(id);
        const PARI::ParameterPtr parameter = processorvalues::parameterOf(link);
        // This test covers the link as well: a parameter is obtained through a link, so a
        // parameter that is not null means that link can be used in the next lines.
        if (!parameter.isNull()) {
            parameter->setTempValue(static_cast<std::int32_t>(0));
            link->notify();
        }
    }
    bool result = myCommandIterator->rewind(pattern, segment, action, false);
    for (IProcessorStatusObserver* observer : std::vector<IProcessorStatusObserver*>(myStatusObservers)) {
        observer->onRewound(&result);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Lookups

OperandPtr CProcessor::findControlInputOperand(std::int32_t parameterId) const
{
    // With no element at the walk's position, for example after an invalidate, the search goes
    // straight to the machine's map. With one, a link found from the element hides the machine's
    // link of the same id.
    const AElement* element = myCommandIterator->getElementPointer().getElement();
    OperandPtr link = element != nullptr ? element->findControlInput(parameterId) : OperandPtr();
    return link.isNull() ? findMachineLink(myMachineControlInputs, parameterId) : link;
}

OperandPtr CProcessor::findStateOutputOperand(std::int32_t parameterId) const
{
    const AElement* element = myCommandIterator->getElementPointer().getElement();
    OperandPtr link = element != nullptr ? element->findStateOutput(parameterId) : OperandPtr();
    return link.isNull() ? findMachineLink(myMachineStateOutputs, parameterId) : link;
}

OperandPtr CProcessor::findMachineControlInput(std::int32_t parameterId) const
{
    return findMachineLink(myMachineControlInputs, parameterId);
}

OperandPtr CProcessor::findMachineStateOutput(std::int32_t parameterId) const
{
    return findMachineLink(myMachineStateOutputs, parameterId);
}

void CProcessor::getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    out = checkedParameter(findControlInputOperand(parameterId), parameterId);
}

// Unlike the form without a position, this reads just the element addressed. An input held by
// pattern 0 alone gives null when asked for at (0, 0, 5), although the form without a position
// would find it while sewing there.
void CProcessor::getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                                 std::int32_t segment, std::int32_t action)
{
    out = ownLinkAt(&AElement::getControlInput, parameterId, pattern, segment, action);
}

void CProcessor::getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    out = checkedParameter(findStateOutputOperand(parameterId), parameterId);
}

void CProcessor::getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                                std::int32_t segment, std::int32_t action)
{
    out = ownLinkAt(&AElement::getStateOutput, parameterId, pattern, segment, action);
}

// A missing link gives a null result and passes the assertion. The assertion catches a link filed
// under one id whose parameter carries another.
PARI::ParameterConstPtr CProcessor::checkedParameter(const OperandPtr& link, std::int32_t parameterId)
{
    const PARI::ParameterPtr parameter = processorvalues::parameterOf(link);
    TCSI_ASSERT(parameter.isNull() || parameter->getId() == parameterId);
    return parameter;
}

PARI::ParameterConstPtr CProcessor::ownLinkAt(OperandPtr (AElement::*lookup)(std::int32_t) const,
                                              std::int32_t parameterId, std::int32_t pattern, std::int32_t segment,
                                              std::int32_t action) const
{
    // pointTo() moves the pointer it is called on, so the lookup works on a local copy and the
    // sewing walk stays where it is.
    CElementPointer pointer(myCommandIterator->getElementPointer());
    const AElement* element = pointer.pointTo(pattern, segment, action);
    return element == nullptr ? PARI::ParameterConstPtr()
                              : PARI::ParameterConstPtr(processorvalues::parameterOf((element->*lookup)(parameterId)));
}

void CProcessor::getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    out = processorvalues::parameterOf(findMachineControlInput(parameterId));
}

void CProcessor::getMachineStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    out = processorvalues::parameterOf(findMachineStateOutput(parameterId));
}

void CProcessor::acquireControlInputKeys(PARI::CParamIdKeySet& keys)
{
    // Cleared before the check, so after error 25 the caller holds an empty set and not the keys
    // of an earlier call.
    keys.clear();
    if (!myInitialized || itsCombination.isNull()) {
        reportError(kErrorNotInitialized, "CProcessor::acquireControlInputKeys()");
        return;
    }
    itsCombination->acquireControlInputKeys(keys, true);
}

void CProcessor::acquireStateOutputKeys(PARI::CParamIdKeySet& keys)
{
    keys.clear();
    if (!myInitialized || itsCombination.isNull()) {
        reportError(kErrorNotInitialized, "CProcessor::acquireStateOutputKeys()");
        return;
    }
    itsCombination->acquireStateOutputKeys(keys, true);
}

void CProcessor::acquireMachineControlInputKeys(PARI::CParamIdKeySet& keys)
{
    keys.clear();
    for (const auto& [id, link] : myMachineControlInputs) {
        keys.insert(static_cast<std::int32_t>(id));
    }
}

void CProcessor::acquireMachineStateOutputKeys(PARI::CParamIdKeySet& keys)
{
    keys.clear();
    for (const auto& [id, link] : myMachineStateOutputs) {
        keys.insert(static_cast<std::int32_t>(id));
    }
}

bool CProcessor::isCombinationMode()
{
    double mode = 0.0;
    // A missing or unreadable input means no combination mode. The link in force at the sewing
    // position is read, so an element can override the machine's value.
    return processorvalues::readDouble(findControlInputOperand(ParamId::SEW_MODE_IS_COMBINATION), mode) && mode != 0.0;
}

bool CProcessor::isInSnapshotMode()
{
    double mode = 0.0;
    return processorvalues::readDouble(findStateOutputOperand(ParamId::SEW_SNAPSHOT_MODE), mode) && mode != 0.0;
}

// Marks the mode in the state output and silences parameter notices. The mode is a plain switch
// and does not count: after two calls a single leaveSnapshotMode() turns the notices on again.
void CProcessor::enterSnapshotMode()
{
    const PARI::ParameterPtr mode = processorvalues::parameterOf(findStateOutputOperand(ParamId::SEW_SNAPSHOT_MODE));
    if (!mode.isNull()) {
        mode->setTempValue(true);
    }
    myNotificationsEnabled = false;
}

void CProcessor::leaveSnapshotMode()
{
    const PARI::ParameterPtr mode = processorvalues::parameterOf(findStateOutputOperand(ParamId::SEW_SNAPSHOT_MODE));
    if (!mode.isNull()) {
        mode->setTempValue(false);
    }
    // Switched back on last, after the mode output has been reset.
    myNotificationsEnabled = true;
}

// Has no data behind it: the answer is false and the three arguments keep the caller's values.
bool CProcessor::reservedQuery(std::int32_t&, std::int32_t&, std::int32_t&)
{
    return false;
}

void CProcessor::getSequenceJumpTarget(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action)
{
    myCommandIterator->getSequenceJumpTarget(pattern, segment, action);
}

IElementPosition* CProcessor::getCurrentPosition()
{
    // The walk itself serves as the position, so the result moves along with sewing and is not a
    // fixed copy. The processor keeps ownership.
    return myCommandIterator.get();
}

bool CProcessor::getCurrentScaledExtendY(double& extentY)
{
    // Uses the segment the command creator is working on, not the one at the element pointer.
    // Without such a segment the answer is false and extentY is left as it was.
    AElement* segment = myCommandIterator->getCommandCreator().getSegment();
    return segment != nullptr && segment->getScaledExtendY(extentY);
}

void CProcessor::saveSecuringIteratorA()
{
    // The first call makes the bookmark, later calls overwrite the same object, so its address
    // stays the same until the bookmark is reset.
    if (mySecuringIteratorA == nullptr) {
        mySecuringIteratorA = std::make_unique<CCommandIterator>(*myCommandIterator);
    } else {
        *mySecuringIteratorA = *myCommandIterator;
    }
}

void CProcessor::saveSecuringIteratorB()
{
    if (mySecuringIteratorB == nullptr) {
        mySecuringIteratorB = std::make_unique<CCommandIterator>(*myCommandIterator);
    } else {
        *mySecuringIteratorB = *myCommandIterator;
    }
}

// The pointers are not owned and go stale as soon as a copy is dropped, so the list is meant for
// immediate use. Copies that do not exist are left out.
std::vector<CProcessor::CCommandIterator*> CProcessor::allIterators()
{
    std::vector<CCommandIterator*> iterators{myCommandIterator.get()};
    for (const auto* copy : {&myPreviousIterator, &myPrePreviousIterator, &mySecuringIteratorA, &mySecuringIteratorB}) {
        if (*copy != nullptr) {
            iterators.push_back(copy->get());
        }
    }
    return iterators;
}

// ---------------------------------------------------------------------------------------------
// Queries of the combination

bool CProcessor::isSidewayMotionRequired()
{
    if (itsCombination.isNull()) {
        return false;
    }
    // The cheap test of the combination's own angle comes first; the patterns are visited only if
    // it does not decide. For each pattern an own angle above 0 or a nonzero sideway property is
    // enough.
    if (isOwnInputAbove(*itsCombination, ParamId::SEW_COMBINATION_ORIENTATION_ANGLE, 0.0)) {
        return true;
    }
    for (std::int32_t index = 0; index < itsCombination->getChildCount(); ++index) {
        const ElementPtr pattern = itsCombination->getChild(index);
        double sideway = 0.0;
        if (isOwnInputAbove(*pattern, ParamId::SEW_PATTERN_ORIENTATION_ANGLE, 0.0) ||
            (processorvalues::readDouble(pattern->getProperty(ParamId::SEW_PATTERN_HAS_SIDEWAY_MOTION), sideway) &&
             sideway != 0.0)) {
            return true;
        }
    }
    return false;
}

bool CProcessor::isSkipOrRotationRequired()
{
    if (itsCombination.isNull()) {
        return false;
    }
    // Looks for anything that keeps stitches from being sewn one after the other as stored. A skip
    // count of 0 changes nothing, while a count of 1 sews every second stitch, so any count above
    // 0 on a pattern or one of its segments decides.
    if (itsCombination->hasSkippedActions() ||
        isOwnInputAbove(*itsCombination, ParamId::SEW_COMBINATION_ORIENTATION_ANGLE, 0.0)) {
        return true;
    }
    for (std::int32_t index = 0; index < itsCombination->getChildCount(); ++index) {
        const ElementPtr pattern = itsCombination->getChild(index);
        if (isOwnInputAbove(*pattern, ParamId::SEW_PATTERN_ORIENTATION_ANGLE, 0.0) ||
            isOwnInputAbove(*pattern, ParamId::SEW_SKIP_STITCHES_COUNT, 0.0)) {
            return true;
        }
        for (std::int32_t segment = 0; segment < pattern->getChildCount(); ++segment) {
            if (isOwnInputAbove(*pattern->getChild(segment), ParamId::SEW_SKIP_STITCHES_COUNT, 0.0)) {
                return true;
            }
        }
    }
    return false;
}

// Adds the combination's own angle and that of the current pattern; a missing one counts as 0.
// With 30 and 15 the result is 45. The sum is not wrapped, so 350 and 20 give 370. With no current
// pattern the combination's angle stands alone.
double CProcessor::getCurrentOrientationAngle()
{
    if (itsCombination.isNull()) {
        return 0.0;
    }
    double angle = 0.0;
    double combination = 0.0;
    if (ownInputValueOf(*itsCombination, ParamId::SEW_COMBINATION_ORIENTATION_ANGLE, combination)) {
        angle += combination;
    }
    const AElement* pattern = myCommandIterator->getElementPointer().getPattern();
    double patternAngle = 0.0;
    if (pattern != nullptr && ownInputValueOf(*pattern, ParamId::SEW_PATTERN_ORIENTATION_ANGLE, patternAngle)) {
        angle += patternAngle;
    }
    return angle;
}

std::int32_t CProcessor::getLastActionIndex()
{
    const AElement* segment = myCommandIterator->getElementPointer().getSegment();
    // A segment with 12 actions gives 11; no current segment and an empty segment both give -1.
    return segment == nullptr ? -1 : segment->getChildCount() - 1;
}

std::int32_t CProcessor::getCurrentActionIndex()
{
    return myCommandIterator->getActionNumber();
}

// ---------------------------------------------------------------------------------------------
// Ranges

void CProcessor::getMachineRangeX(double& lower, double& upper)
{
    lower = -10000.0;
    upper = 10000.0;
    const PARI::ParameterPtr range =
        processorvalues::parameterOf(findControlInputOperand(ParamId::SEW_MACHINE_RANGE_X));
    double value = 0.0;
    // The value is read only as a test that the input exists and is readable; the result comes
    // from its limits. Each limit is taken on its own, so if only the minimum is scalar, say -4.5,
    // the range is -4.5 to 10000.
    if (!processorvalues::readDouble(range, value)) {
        return;
    }
    const PARI::VariantConstPtr min = range->getMinValue();
    const PARI::VariantConstPtr max = range->getMaxValue();
    if (!min.isNull() && min->isScalar()) {
        lower = min->getDouble();
    }
    if (!max.isNull() && max->isScalar()) {
        upper = max->getDouble();
    }
}

// Intersects the two ranges. With a machine range of -4.5 to 4.5 and a restricted range of -3 to
// 6, lower goes from -10000 to -4.5 to -3, and upper from 10000 to 4.5 and stays there. A missing
// parameter or a limit that is not scalar does not narrow anything.
void CProcessor::getSewableRangeX(float& lower, float& upper)
{
    lower = -10000.0f;
    upper = 10000.0f;
    for (std::uint16_t id : {ParamId::SEW_MACHINE_RANGE_X, ParamId::SEW_RESTRICTED_RANGE_X}) {
        const PARI::ParameterPtr range = processorvalues::parameterOf(findControlInputOperand(id));
        if (range.isNull()) {
            continue;
        }
        const PARI::VariantConstPtr min = range->getMinValue();
        const PARI::VariantConstPtr max = range->getMaxValue();
        if (!min.isNull() && min->isScalar()) {
            lower = std::max(lower, min->getFloat());
        }
        if (!max.isNull() && max->isScalar()) {
            upper = std::min(upper, max->getFloat());
        }
    }
}

void CProcessor::applySewableRange()
{
    // The start values have no effect, since getSewableRangeX() overwrites both before it narrows
    // them.
    float lower = -1000.0f;
    float upper = 1000.0f;
    getSewableRangeX(lower, upper);
    const PARI::ParameterPtr sewable = processorvalues::parameterOf(findStateOutputOperand(ParamId::SEW_RANGE_SEWABLE));
    if (!sewable.isNull()) {
        // Published through the state-output range, so that its observers rescale (see NOTE 3).
        const PARI::ParameterPtr range = sewable->clone();
        // The limits go into a clone, so the output in force keeps its old range until
        // setStateOutputRange() applies the new one.
        range->setDynamicMinValue(PARI::VariantPtr(new PARI::CVariant(lower)));
        range->setDynamicMaxValue(PARI::VariantPtr(new PARI::CVariant(upper)));
        setStateOutputRange(range, true, true);
    }
    // Each iterator has a command creator of its own. Updating the sewing walk alone would leave
    // look-ahead copies and bookmarks working with the old limits.
    for (CCommandIterator* iterator : allIterators()) {
        iterator->getCommandCreator().setXRange(lower, upper);
    }
}

void CProcessor::onControlLinkChanged(std::uint16_t parameterId)
{
    // The range is brought up to date even in snapshot mode; just the notice to the parameter
    // observers is held back. It also runs for the temporary break inputs, where the range comes
    // out unchanged.
    applySewableRange();
    if (myNotificationsEnabled) {
        notifyControlInputs(&Observer::onChangeValue, parameterId);
    }
}

// ---------------------------------------------------------------------------------------------
// The command observers

void CProcessor::addStatusObserver(IProcessorStatusObserver* observer)
{
    // Not owned and not checked for duplicates: an observer added twice is called twice. It has to
    // be removed before it is destroyed.
    myStatusObservers.push_back(observer);
}

void CProcessor::removeStatusObserver(IProcessorStatusObserver* observer)
{
    removeFirstEntry(myStatusObservers, observer);
}

void CProcessor::notifyCommandObservers(const RcCommandPtr& command)
{
    for (IProcessorStatusObserver* observer : std::vector<IProcessorStatusObserver*>(myStatusObservers)) {
        observer->onCommand(command);
    }
}

// ---------------------------------------------------------------------------------------------
// Settings and reports

void CProcessor::setPatternBreakEnabled(bool enabled)
{
    g_patternBreakEnabled = enabled;
}

bool CProcessor::isPatternBreakEnabled()
{
    return g_patternBreakEnabled;
}

void CProcessor::setModeByte(std::uint8_t mode)
{
    myModeByte = mode;
    // Any nonzero mode selects simple scope tracking, so 1 and 2 act alike here; the exact byte
    // remains available through getModeByte().
    mySimpleScopeTracking = mode != 0;
}

void CProcessor::reportError(std::int32_t code, const std::string& info)
{
    // The handler is optional, and without one the report is dropped silently. The text pointer is
    // valid only during the call, so a handler that keeps the text has to copy it.
    if (itsErrorHandler != nullptr) {
        itsErrorHandler->onError(code, info.c_str());
    }
}

void CProcessor::reportWarning(std::int32_t code, const std::string& info)
{
    if (itsErrorHandler != nullptr) {
        itsErrorHandler->onWarning(code, info.c_str());
    }
}

std::string CProcessor::titlePath() const
{
    std::string path;
    // Without a combination the path is empty, so error messages can append it without a test of
    // their own.
    if (!itsCombination.isNull()) {
        itsCombination->getTitlePath(path);
    }
    return path;
}

} // namespace USP

// NOTE 1: a combination whose check fails is dropped like one that cannot be initialised, so
// that the processor never holds a combination it did not position its walk in.
//
// NOTE 2: the creator's accumulated fabric feed Y belongs to the element being sewn; a rewind to
// an action keeps the feed of the segment it stays in.
//
// NOTE 3: the sewable range becomes the run-time range of SEW_RANGE_SEWABLE through the same step
// that publishes any state-output range, so that its value is clamped into it and its observers
// hear of it, and every command creator places its stitches in it.

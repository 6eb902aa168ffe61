/*
 * Runs a statechart around the stitch processor in which working holds sewing and editing, and
 * editing holds selected and deselected. Operations that edit the combination queue the way into
 * editing and then call the processor directly, so the state follows a moment after the change. A
 * start request is answered by the active state: sewing confirms it as it stands, while the two
 * editing states first put the processor on an element. The confirmation runs at once for a
 * trigger, or through a second queued event that working handles. Tie-up release and
 * post-processing leave the active states, do their work and return through history. The
 * controller must be set before the operations that reach the processor are called.
 */
#include "sewing_controller/SWC/core/CStitchManager.h"

#include "framework/statecharts/FwStateMachine.h"
#include "messaging/TCSI/CScopedTimeTrace.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"

namespace SWC {

namespace {

// The code below treats the values of this mode in groups: 1 and 5 lead to the LMS pattern, 2 and
// 3 to the stitch counter pattern, 6 and 7 to the mm counter pattern, and 4 to the manual pattern.
// A change to one group must be made in resetStitchSettings(), in rewindForLengthControl() and in
// the starter's setLengthControlModeWidgets().
constexpr std::uint16_t kLengthControlMode = 82;      // SEW_LENGTH_CONTROL_MODE
constexpr std::uint16_t kLmsIsActive = 122;           // SEW_LMS_IS_ACTIVE
constexpr std::uint16_t kStitchCounterIsActive = 123; // SEW_STITCH_COUNTER_IS_ACTIVE
constexpr std::uint16_t kMmCounterIsActive = 314;     // SEW_MM_COUNTER_IS_ACTIVE
constexpr std::uint16_t kAllowedNeedleBarRange = 373; // KVD_ALLOWED_NEEDLE_BAR_RANGE
constexpr std::uint16_t kRewindImplicitMode = 576;    // SEW_COMBINATION_REWIND_IMPLIZIT_MODE

// Whether the entry reads whole, read as the processor reads it: into the stitch processor's packer,
// whose every read starts afresh and which is left empty (see NOTE 1).
bool stitchReadsWhole(const USPI::CatalogReaderPtr& aCombination)
{
    USP::CElementTreePacker* packer = USP::CUspManager::instance()->getElementTreePacker();
    TCSI_ASSERT(packer != nullptr);
    // The result is kept in a local so that the shared packer is emptied after a failed read as
    // well as after a good one.
    const bool read = aCombination->readObject(*packer);
    packer->reset();
    return read;
}

// A local event run as a trigger, with the start value where it has one.
class StitchManagerTrigger : public FwEvent {
public:
    // startValue() casts an event whose id it does not list to this class, so a kToSwcStartSewing
    // trigger must be built from it. The object can live on the caller's stack because
    // consumeTrigger() finishes with it before returning.
    StitchManagerTrigger(std::int32_t id, std::int32_t value) : FwEvent(id), value(value) {}
    std::int32_t value;
};

PARI::ParameterConstPtr currentElementParameter(std::uint16_t aId)
{
    // Callers test the returned pointer with isNull(), so an element without the parameter is an
    // ordinary answer here and no error.
    PARI::ParameterConstPtr parameter;
    CSWCHelper::getElementParameter(parameter, -1, -1, -1, aId);
    return parameter;
}

// The value as a whole number; false without one.
bool longValueOf(const PARI::ParameterConstPtr& aParameter, std::int32_t& aValue)
{
    // The value is tested before it is fetched. On false aValue keeps what the caller put there.
    if (!swcparam::hasValue(aParameter) || !swcparam::valueOf(aParameter)->isScalar()) {
        return false;
    }
    aValue = swcparam::valueOf(aParameter)->getLong();
    return true;
}

} // namespace

// An or-state that records its active substate when it is left, so that it can be re-entered
// through its history; re-entering a recorded or-state re-enters its own history too (deep).
class StitchManagerHistoryState : public FWK::COrState<CStitchManager> {
public:
    using COrState::COrState;
    void exitState() override
    {
        // The substate is read before the base class leaves it, so the record does not depend on
        // what that exit clears. Leaving from deselected, working records editing and editing
        // records deselected, and re-entering working through its history leads back to
        // deselected.
        m_last = getSubState();
        COrState::exitState();
    }
    void enterHistory() override { enterLastState(); }
    FwState* getLastState() const override { return m_last; }
    void setLastState(FwState* state) override { m_last = state; }

private:
    // Null until the state has been left for the first time.
    FwState* m_last = nullptr;
};

// The states, one class each.
class CStitchManager_ROOT : public FWK::CRootState {};

// Handles the events that mean the same in sewing and in editing. They arrive here because the
// inner states answer them with kNotConsumed.
class CStitchManager_working : public StitchManagerHistoryState {
public:
    CStitchManager_working(CStitchManager* owner, FwState* parent)
        : StitchManagerHistoryState(owner, parent, {&CStitchManager::onWorking})
    {
    }
};

class CStitchManager_sewing : public FWK::CLeaf<CStitchManager> {
public:
    CStitchManager_sewing(CStitchManager* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root,
                {&CStitchManager::onSewing, &CStitchManager::sewingEnter, &CStitchManager::sewingExit})
    {
    }
};

class CStitchManager_editing : public StitchManagerHistoryState {
public:
    CStitchManager_editing(CStitchManager* owner, FwState* parent)
        : StitchManagerHistoryState(
              owner, parent, {&CStitchManager::onEditing, &CStitchManager::editingEnter, &CStitchManager::editingExit})
    {
    }
};

class CStitchManager_selected : public FWK::CLeaf<CStitchManager> {
public:
    CStitchManager_selected(CStitchManager* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&CStitchManager::onSelected})
    {
    }
};

class CStitchManager_deselected : public FWK::CLeaf<CStitchManager> {
public:
    CStitchManager_deselected(CStitchManager* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root,
                {&CStitchManager::onDeselected, &CStitchManager::deselectedEnter, &CStitchManager::deselectedExit})
    {
    }
};

class CStitchManagerStates {
public:
    explicit CStitchManagerStates(CStitchManager* owner)
        : working(owner, &root), sewing(owner, &working, &root), editing(owner, &working),
          selected(owner, &editing, &root), deselected(owner, &editing, &root)
    {
        // The defaults decide where an entry without history ends: working in sewing, editing in
        // selected. onWorking() relies on the first when it confirms a start.
        root.setDefault(&working);
        working.setDefault(&sewing);
        editing.setDefault(&selected);
    }

    // Leaves whatever is active below the state and marks it empty.
    static void leaveBelow(FwState& state)
    {
        // Handlers call this to run an action between the exit and the next entry, when no
        // substate is active. The exit has to come before the pointer is cleared, since the
        // pointer is what names the state to leave. With nothing active the call does nothing.
        if (FwState* active = state.activeSubState()) {
            active->exitState();
            state.changeSubState(nullptr);
        }
    }

    // Parents are declared before their children, because members are built in this order and each
    // child is handed the address of its parent.
    CStitchManager_ROOT root;
    CStitchManager_working working;
    CStitchManager_sewing sewing;
    CStitchManager_editing editing;
    CStitchManager_selected selected;
    CStitchManager_deselected deselected;
};

CStitchManager::CStitchManager(FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CStitchManager"),
      myStates(std::make_unique<CStitchManagerStates>(this))
{
    setRootState(&myStates->root);
    // Owned by the manager.
    setDeleteOnTerminate(false);
}

CStitchManager::~CStitchManager()
{
    // The states are a member and are destroyed before the base class destructor runs, so the base
    // must let go of the root state here or it would keep a pointer to a destroyed object.
    setRootState(nullptr);
}

bool CStitchManager::startBehavior()
{
    const bool started = TCSI::CObservableReactive::startBehavior();
    if (!started) {
        g_trace.line(TCSI::kTraceWarning, " CStitchManager::startBehavior() failed !!!");
    }
    return started;
}

void CStitchManager::rewind(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    CSWCHelper::rewind(aPatternIdx, aSegmentIdx, aActionIdx);
}

const char* CStitchManager::getStateName() const
{
    const FwState* active = myStates->root.getActiveLeaf();
    if (active == &myStates->sewing) return "sewing";
    if (active == &myStates->selected) return "selected";
    if (active == &myStates->deselected) return "deselected";
    return "";
}

// ---- operations ---------------------------------------------------------------------------------

USPI::IUniversalSewingProcessor* CStitchManager::processor() const
{
    // Needs the controller to be set. isMachineRunning(), startSewing() and confirmStart() test
    // for a missing controller themselves, but this accessor does not.
    return itsISewingController->getItsIUniversalSewingProcessor();
}

bool CStitchManager::isMachineRunning() const
{
    return itsISewingController != nullptr && itsISewingController->isMachineRunning();
}

void CStitchManager::changeParameter(const PARI::ParameterConstPtr& aParameter)
{
    // A null parameter is dropped before the event is queued, so it does not move the statechart
    // into editing.
    if (aParameter.isNull()) {
        return;
    }
    enterEditing();
    processor()->changeParameter(aParameter);
}

void CStitchManager::loadAndInsertPattern(const USPI::CatalogReaderPtr& aCombination, std::int32_t aPatternIdx,
                                          ISewingController* aController)
{
    if (aController == nullptr) {
        return;
    }
    enterEditing();
    // The invalidation must be queued after enterEditing(). Coming from sewing, the first event
    // enters editing and the second then finds selected, which moves to deselected. In the reverse
    // order sewing would not consume the invalidation, and the next start would go to the old
    // selection instead of the current pattern.
    if (isImplicitRewind()) {
        invalidateSelection();
    }
    // The answer is taken before the processor call and used after it, an order that the other
    // loads and rewindToStart() share. The release is queued, so the tie-up stitches are set to 0
    // when onWorking() handles the event and not inside this call.
    const bool hadCoordinates = itsISewingController->updateActuationPositions();
    {
        // The enclosing braces end the time measurement right after the processor call, so the
        // release below is not counted.
        TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                     " ++++++++++++++++ CStitchManager::loadAndInsertPattern()   "
                                     "itsISewingController->getItsIUniversalSewingProcessor()->loadAndInsertPattern( "
                                     "aCombinationReader, aPatternIdx) selber");
        processor()->loadAndInsertPattern(aCombination, aPatternIdx);
    }
    if (hadCoordinates) {
        releaseTieUpStitches();
    }
}

void CStitchManager::loadCombinationAndReplacePattern(const USPI::CatalogReaderPtr& aCombination,
                                                      std::int32_t aPatternIdx, ISewingController* aController)
{
    if (aController == nullptr) {
        return;
    }
    // Unlike an insertion or a removal, a replacement does not invalidate the selection, so a
    // later start from selected still goes to the selected element.
    enterEditing();
    const bool hadCoordinates = itsISewingController->updateActuationPositions();
    processor()->loadCombinationAndReplacePattern(aCombination, aPatternIdx);
    if (hadCoordinates) {
        releaseTieUpStitches();
    }
}

bool CStitchManager::loadNewCombination(const USPI::CatalogReaderPtr& aCombination)
{
    // A null reader skips the trial read and goes straight on to loadStitchData(). The trial comes
    // first so that a refusal returns before the controller or the processor has been asked to do
    // anything with the new combination.
    if (!aCombination.isNull() && !stitchReadsWhole(aCombination)) {
        g_trace.line(TCSI::kTraceError,
                     "A new combination cannot be read: it is refused, the combination loaded before stays");
        return false;
    }
    const bool hadCoordinates = itsISewingController->updateActuationPositions();
    const bool loaded = processor()->loadStitchData(aCombination);
    std::string title;
    processor()->getCombinationTitle(title);
    g_trace.line(TCSI::kTraceInfo, " New combination \"" + title + "\" loaded");
    // Must follow the load, because it reads the length control mode of the element that is
    // current now. The starter posts itself an event for the rewind instead of rewinding inside
    // this call.
    rewindForLengthControl();
    if (hadCoordinates) {
        releaseTieUpStitches();
    }
    return loaded;
}

void CStitchManager::removePatternFromCombination(std::int32_t aPatternIdx, ISewingController* aController)
{
    if (aController == nullptr) {
        return;
    }
    // Tested before enterEditing(), so a refused removal leaves the statechart and the selection
    // as they were.
    if (isMachineRunning()) {
        g_trace.line(TCSI::kTraceInfo, "machine is running --> function NOT supported");
        return;
    }
    enterEditing();
    if (isImplicitRewind()) {
        invalidateSelection();
    }
    processor()->removePatternFromCombination(aPatternIdx);
}

void CStitchManager::resetStitchSettings(std::int32_t aLayer, std::int32_t aValue)
{
    if (!isMachineRunning()) {
        itsISewingController->setXGeometryFlag(false);
    }
    processor()->clearParameterLayer(aLayer, aValue);
    // The range is read again after the layer has been cleared, so that the controller works with
    // the value that remains and not with the one just removed.
    itsISewingController->setRestrictedRangeX(PARI::CMsgPARParameterChanged::getParameter(kAllowedNeedleBarRange));
    itsISewingController->updateRestrictedRangeX(false);
    itsISewingController->publishBusParameters(false);

    // The three markers are tried in turn, and one hit is enough. When the current element carries
    // none of them, the length control mode is left alone.
    PARI::ParameterConstPtr counter = currentElementParameter(kLmsIsActive);
    if (counter.isNull()) {
        counter = currentElementParameter(kStitchCounterIsActive);
    }
    if (counter.isNull()) {
        counter = currentElementParameter(kMmCounterIsActive);
    }
    if (counter.isNull()) {
        return;
    }
    const PARI::ParameterConstPtr mode = currentElementParameter(kLengthControlMode);
    std::int32_t value = 0;
    if (!longValueOf(mode, value) || value == 4) {
        return;
    }
    std::int32_t mapped = 0;
    // Moves the mode to its partner in the same group: 1 becomes 5, 3 becomes 2 and 7 becomes 6.
    // The targets 2, 5 and 6 fall to the default and stay, so a repeated reset does not switch the
    // mode back.
    switch (value) {
    case 1:
        mapped = 5;
        break;
    case 3:
        mapped = 2;
        break;
    case 7:
        mapped = 6;
        break;
    default:
        return;
    }
    // The parameter just read is const and may be shared, so the new value goes into a clone. With
    // mode 3 the clone carries 2 as its temporary value and is written to layer 2 without an
    // element address.
    PARI::ParameterPtr copy = mode->clone();
    copy->setTempValue(mapped);
    processor()->setControlLinkValue(copy, nullptr, true, true, true, 2);
}

void CStitchManager::rewindToStart()
{
    const bool hadCoordinates = itsISewingController->updateActuationPositions();
    processor()->rewindToStart();
    if (hadCoordinates) {
        releaseTieUpStitches();
    }
}

void CStitchManager::saveCombination(const USPI::CatalogWriterPtr& aData)
{
    processor()->saveCombinationAs(aData);
}

void CStitchManager::commitStitchSettings()
{
    processor()->commitStitchSettings();
}

void CStitchManager::saveStitchSettings()
{
    processor()->saveSettings();
}

void CStitchManager::exportCombination(bool aFlag)
{
    processor()->saveExpFile(aFlag);
}

void CStitchManager::notifySewingAfterEmbroidery()
{
    processor()->notifySewingAfterEmbroidery();
}

void CStitchManager::quitEditing()
{
    // onEditing() is the handler that takes this trigger, so calling this while sewing changes
    // nothing.
    StitchManagerTrigger trigger(kToSwcQuitEditing, 0);
    consumeTrigger(&trigger);
}

void CStitchManager::startSewing(std::int32_t aValue)
{
    CSwcConfiguration* configuration =
        itsISewingController != nullptr ? itsISewingController->getItsCSwcConfiguration() : nullptr;
    // With events, startSewing(1) queues evSWCStartSewing, the active state answers by queuing
    // evSwcReadyToConfirmStartSewing(1), and onWorking() then confirms with true. Without them, or
    // without a controller, the trigger below runs the same path to its end before this function
    // returns.
    if (configuration != nullptr && configuration->getUseEventsForNotifyImmediatelyBeforeStart()) {
        postSwcEvent(*this, new evSWCStartSewing(aValue));
        return;
    }
    StitchManagerTrigger trigger(kToSwcStartSewing, aValue);
    consumeTrigger(&trigger);
}

void CStitchManager::selectionValidated()
{
    // onDeselected() is the handler that reacts to this event; in sewing and in selected it has no
    // effect.
    postSwcEvent(*this, new evSWCSelectionValidated);
}

void CStitchManager::triggerPostProcessing()
{
    if (isMachineRunning()) {
        return;
    }
    postSwcEventIfNoneExists<evSwcPostProcessing>(*this);
}

void CStitchManager::enterEditing()
{
    // While editing is already active no handler consumes this event, so editing operations can
    // call this without checking the state, and a deselected state survives it.
    postSwcEventIfNoneExists<evSWCEnterEditing>(*this);
}

bool CStitchManager::isStartInhibited()
{
    return processor()->isStartInhibited();
}

std::uint16_t CStitchManager::getCombinationId()
{
    return processor()->getCombinationId();
}

void CStitchManager::getCombinationName(std::string& aText)
{
    processor()->getCombinationTitle(aText);
}

void CStitchManager::updateSewingControllerState()
{
    if (itsISewingController->isSinglePatternMode()) {
        itsISewingController->enterSinglePatternMode();
    } else {
        itsISewingController->exitSinglePatternMode();
    }
}

// ---- internal actions ---------------------------------------------------------------------------

bool CStitchManager::isImplicitRewind()
{
    std::int32_t mode = 0;
    // A missing or non-numeric setting counts as implicit rewind, the same as any value other than
    // 0 and 2. With 2 the processor decides: the selection is invalidated if the start is
    // inhibited and kept if it is not.
    if (!longValueOf(PARI::CMsgPARParameterChanged::getParameter(kRewindImplicitMode), mode)) {
        return true;
    }
    switch (mode) {
    case 0:
        return false;
    case 2:
        return processor()->isStartInhibited();
    default:
        return true;
    }
}

void CStitchManager::rewindForLengthControl()
{
    std::int32_t mode = 0;
    if (!longValueOf(currentElementParameter(kLengthControlMode), mode)) {
        return;
    }
    CSwcCombinationStarter* starter = itsISewingController->getItsCSwcCombinationStarter();
    if (starter == nullptr) {
        return;
    }
    // The target index comes from the starter, whose analyseCombination() fills it in. If no
    // pattern of the wanted kind is known, the starter warns and goes to pattern 0. A mode outside
    // 1 to 6 and 7 causes no rewind.
    switch (mode) {
    case 1:
    case 5:
        starter->rewindToLMSPattern();
        break;
    case 2:
    case 3:
        starter->rewindToStitchCounterPattern();
        break;
    case 4:
        starter->rewindToManualPattern();
        break;
    case 6:
    case 7:
        starter->rewindToMmCounterPattern();
        break;
    default:
        break;
    }
}

void CStitchManager::invalidateSelection()
{
    postSwcEvent(*this, new evSWCSelectionInvalidated);
}

void CStitchManager::releaseTieUpStitches()
{
    postSwcEventIfNoneExists<evSwcReleaseTieUpStitches>(*this);
}

void CStitchManager::confirmStart(std::int32_t aValue)
{
    // Any value other than 0 confirms with true, and 0 confirms with false.
    if (itsISewingController != nullptr) {
        itsISewingController->confirmReadyForStart(aValue != 0);
    }
}

void CStitchManager::positionAtSelection()
{
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    // The selection may name a pattern, a segment or a single action, with -1 for the levels left
    // open. A selection of (2, -1, -1) rewinds there and initialises the combination at pattern 2,
    // while (2, 0, 3) rewinds to that action and forces the process trigger instead.
    // CSwcCombinationStarter::restartAt() chooses by the same rule.
    processor()->getSelectedPosition(pattern, segment, action);
    CSWCHelper::rewind(pattern, segment, action);
    if (action >= 0) {
        itsISewingController->forceProcessTrigger();
    } else {
        itsISewingController->initCombination(pattern);
    }
}

void CStitchManager::positionAtCurrentPattern()
{
    std::int32_t pattern = CSWCHelper::getPatternIndex();
    std::int32_t segment = pattern;
    std::int32_t action = pattern;
    processor()->getCurrentPosition(pattern, segment, action);
    // The whole current pattern is selected, whatever segment and action the processor stands on:
    // from (3, 1, 4) the selection becomes (3, -1, -1). This has to happen before
    // positionAtSelection(), which reads the selection back from the processor.
    processor()->selectElement(pattern, -1, -1);
    itsISewingController->setPatternChanged(pattern);
    positionAtSelection();
}

void CStitchManager::postProcessing()
{
    // The index is remembered before post-processing, so that the restart returns to the pattern
    // that was current beforehand. If the processor reports false, there is no restart and neither
    // scale nor tension is touched.
    const std::int32_t pattern = CSWCHelper::getPatternIndex();
    if (!processor()->postProcess()) {
        return;
    }
    if (CSwcCombinationStarter* starter = itsISewingController->getItsCSwcCombinationStarter()) {
        // Calls restartAt() directly instead of queuing a rewind, so the processor is back on the
        // pattern before the scale and the thread tension are set.
        starter->restartAt(pattern, -1, -1);
    }
    itsISewingController->setCoordinateScale(0);
    itsISewingController->updateThreadTension();
}

std::int32_t CStitchManager::startValue() const
{
    // Valid while a start event is being handled, because the id decides which class the current
    // event is cast to. The default branch stands for the kToSwcStartSewing trigger; another start
    // event with its own class needs its own case.
    const FwEvent* event = getCurrentEvent();
    switch (event->getId()) {
    case evSWCStartSewing::kId:
        return static_cast<const evSWCStartSewing*>(event)->value;
    case evSwcReadyToConfirmStartSewing::kId:
        return static_cast<const evSwcReadyToConfirmStartSewing*>(event)->value;
    default:
        return static_cast<const StitchManagerTrigger*>(event)->value;
    }
}

// ---- states -------------------------------------------------------------------------------------

void CStitchManager::sewingEnter()
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster, " >>>>>>>>>> CStitchManager::sewingEnter()");
}

void CStitchManager::sewingExit()
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster, " <<<<<<<<<< CStitchManager::sewingExit()");
}

void CStitchManager::deselectedEnter()
{
    // The flag changes before the index is published, so that isDeselected() already gives the new
    // answer if it is asked during the call. deselectedExit() keeps the same order.
    deselected = true;
    itsISewingController->publishElementPointerIndex();
}

void CStitchManager::deselectedExit()
{
    deselected = false;
    itsISewingController->publishElementPointerIndex();
}

std::int32_t CStitchManager::onWorking(std::int32_t aEventId)
{
    auto& states = *myStates;
    switch (aEventId) {
    case evSwcReleaseTieUpStitches::kId:
        // All of working is left before the action and re-entered through history afterwards, so
        // releasing tie-up stitches during editing does not end the editing. Post-processing below
        // follows the same pattern.
        CStitchManagerStates::leaveBelow(states.root);
        itsISewingController->setTieUpStitches(0);
        states.working.enterState();
        states.working.enterHistory();
        return kConsumed;
    case evSwcPostProcessing::kId:
        CStitchManagerStates::leaveBelow(states.root);
        postProcessing();
        states.working.enterState();
        states.working.enterHistory();
        return kConsumed;
    case evSwcReadyToConfirmStartSewing::kId:
        CStitchManagerStates::leaveBelow(states.root);
        confirmStart(startValue());
        // Uses the default and not the history, so a confirmed start ends in sewing even if
        // editing was entered between the two queued start events.
        states.working.enterDefault();
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CStitchManager::onSewing(std::int32_t aEventId)
{
    auto& states = *myStates;
    switch (aEventId) {
    case evSWCStartSewing::kId:
        // No positioning is done here, unlike in startFromEditing(), so a start from sewing goes
        // on from where the processor stands.
        CStitchManagerStates::leaveBelow(states.working);
        postSwcEvent(*this, new evSwcReadyToConfirmStartSewing(startValue()));
        FWK::changeState(&states.root, &states.sewing);
        return kConsumed;
    case kToSwcStartSewing:
        CStitchManagerStates::leaveBelow(states.working);
        confirmStart(startValue());
        FWK::changeState(&states.root, &states.sewing);
        return kConsumed;
    case evSWCEnterEditing::kId:
        FWK::changeState(&states.root, &states.editing);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CStitchManager::onEditing(std::int32_t aEventId)
{
    // Selected and deselected both leave this trigger unconsumed, so one handler here ends editing
    // for either of them.
    if (aEventId != kToSwcQuitEditing) {
        return kNotConsumed;
    }
    FWK::changeState(&myStates->root, &myStates->sewing);
    return kConsumed;
}

void CStitchManager::startFromEditing(std::int32_t aEventId, void (CStitchManager::*aPosition)())
{
    auto& states = *myStates;
    // The value is read first, while the start event is certain to be the current one. Editing is
    // then left before the processor is positioned, so isEditing() is already false when the
    // controller is called.
    const std::int32_t value = startValue();
    CStitchManagerStates::leaveBelow(states.working);
    (this->*aPosition)();
    itsISewingController->notifyMachineStarted();
    // The id tells how the start came in and so how it must be confirmed. A trigger is confirmed
    // before this function returns; an event is answered with another event, which onWorking()
    // handles later.
    if (aEventId == kToSwcStartSewing) {
        confirmStart(value);
    } else {
        postSwcEvent(*this, new evSwcReadyToConfirmStartSewing(value));
    }
    FWK::changeState(&states.root, &states.sewing);
}

std::int32_t CStitchManager::onSelected(std::int32_t aEventId)
{
    switch (aEventId) {
    case evSWCStartSewing::kId:
    case kToSwcStartSewing:
        // The selection is valid in this state, so the start goes to the selected element, where
        // deselected falls back on the current pattern.
        startFromEditing(aEventId, &CStitchManager::positionAtSelection);
        return kConsumed;
    case evSWCSelectionInvalidated::kId:
        FWK::changeState(&myStates->root, &myStates->deselected);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CStitchManager::onDeselected(std::int32_t aEventId)
{
    switch (aEventId) {
    case evSWCStartSewing::kId:
    case kToSwcStartSewing:
        startFromEditing(aEventId, &CStitchManager::positionAtCurrentPattern);
        return kConsumed;
    // Validation brings back selected, and from then on a start follows the selection again.
    case evSWCSelectionValidated::kId:
        FWK::changeState(&myStates->root, &myStates->selected);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

} // namespace SWC

// NOTE 1: a stitch that does not read must not reach the processor: in combination mode the
// processor lets go of the combination it sews before it reads the new one, and an entry that
// then fails leaves it an empty combination, with which the pedal does nothing. So a new
// combination is read once before: one that fails is refused, with an Error, and the combination
// loaded before stays. The first read of a factory stitch takes its import file in (mending a
// damaged one from the factory data set), the second reads the archive.

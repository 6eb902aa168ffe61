/*
 * Runs the statechart of the sewing modes: it picks the strategy for the requested kind of sewing,
 * takes it through initialised, working and silent states, and ends the controller on termination.
 * Requests come as events, queued by the send methods or consumed at once by prepareModeChange. A
 * leaf handler sees an event first, and what it leaves goes to the enclosing sewingMode. Handlers
 * choose the transition, while entries and exits call currentMode and the controller. runMode and
 * subMode keep the last change acted on, so a later entry knows what preceded it. Termination
 * takes two events, evSWCPrepareTerminate and then evSWCTerminate.
 */
#include "sewing_controller/SWC/modes/CSwcModeChanger.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "framework/SYMI/RunModes.h"
#include "framework/statecharts/FwStateMachine.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "sewing_controller/SWC/core/CSewingController.h"
#include "sewing_controller/SWC/core/CSewingControllerMGR.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/modes/CSwcMainDrive.h"
#include "sewing_controller/SWC/modes/CSwcModeRegularSewing.h"
#include "sewing_controller/SWC/modes/CSwcModeServiceBalanceAdjustmentSewing.h"
#include "sewing_controller/SWC/modes/CSwcModeZrlFreeHandSewing.h"
#include "sewing_controller/SWC/modes/CSwcModeZrlSewing.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

MMU_DEFINE_POOLED_CLASS(toSWCPrepareModeChange_CSwcModeChanger_Event, 8)

namespace {

constexpr std::int16_t kSewElementPatternIndex = 69; // SEW_ELEMENT_PATTERN_INDEX
constexpr std::uint16_t kKvdTieUpStitches = 394;     // KVD_TIE_UP_STITCHES
constexpr std::int32_t kEmbroidery = SYMI::eEmbroidery;
constexpr std::int32_t kLastRunMode = SYMI::eLAST_RUNMODE;
constexpr std::int32_t kCutThreadAndRaisePresserFoot = SYMI::eCutThreadAndRaisePresserFoot;
constexpr std::int32_t kRaisePresserFoot = SYMI::eRaisePresserFoot;

void traceChanger(const char* aText)
{
    g_trace.line(TCSI::kTraceInfo, aText);
}

} // namespace

using ChangerOwner = CSwcModeChanger;

class CSwcModeChanger_ROOT : public FWK::CRootState {};

// Builds a leaf class that forwards events, entry and exit to member functions of the changer.
// Handler and Entry are bare names that the macro qualifies; Exit is passed as a complete
// expression so that nullptr can stand for a state with nothing to do on exit.
#define SWC_CHANGER_LEAF(Name, Handler, Entry, Exit)                                                                   \
    class CSwcModeChanger_##Name : public FWK::CLeaf<ChangerOwner> {                                                   \
    public:                                                                                                            \
        CSwcModeChanger_##Name(ChangerOwner* owner, FwState* parent, FwComponentState* root)                           \
            : CLeaf(owner, parent, root, {&ChangerOwner::Handler, &ChangerOwner::Entry, Exit})                         \
        {                                                                                                              \
        }                                                                                                              \
    };
SWC_CHANGER_LEAF(standby, onStandby, standbyEnter, nullptr)
SWC_CHANGER_LEAF(sewingModeInitialized, onSewingModeInitialized, sewingModeInitializedEnter, nullptr)
SWC_CHANGER_LEAF(sewingWorking, onSewingWorking, sewingWorkingEnter, &ChangerOwner::sewingWorkingExit)
SWC_CHANGER_LEAF(SewingSilent, onSewingSilent, sewingSilentEnter, &ChangerOwner::sewingSilentExit)
SWC_CHANGER_LEAF(readyToTerminate, onReadyToTerminate, readyToTerminateEnter, nullptr)
SWC_CHANGER_LEAF(readyForModeChange, onReadyForModeChange, readyForModeChangeEnter, nullptr)
#undef SWC_CHANGER_LEAF

class CSwcModeChanger_sewingMode : public FWK::COrState<ChangerOwner> {
public:
    CSwcModeChanger_sewingMode(ChangerOwner* owner, FwState* parent)
        : COrState(owner, parent,
                   {&ChangerOwner::onSewingMode, &ChangerOwner::sewingModeEnter, &ChangerOwner::sewingModeExit})
    {
    }
};

// Holds the state objects by value. Declaration order matters: root and sewingMode are constructed
// before the leaves that take their addresses and are destroyed after them.
class CSwcModeChangerStates {
public:
    explicit CSwcModeChangerStates(ChangerOwner* owner)
        : standby(owner, &root, &root), sewingMode(owner, &root), sewingModeInitialized(owner, &sewingMode, &root),
          sewingWorking(owner, &sewingMode, &root), SewingSilent(owner, &sewingMode, &root),
          readyToTerminate(owner, &root, &root), readyForModeChange(owner, &root, &root)
    {
        root.setDefault(&standby);
        // Entering sewingMode therefore stops in sewingModeInitialized; the main drive is not
        // registered until evSWCDoStart moves on to sewingWorking.
        sewingMode.setDefault(&sewingModeInitialized);
    }

    CSwcModeChanger_ROOT root;
    CSwcModeChanger_standby standby;
    CSwcModeChanger_sewingMode sewingMode;
    CSwcModeChanger_sewingModeInitialized sewingModeInitialized;
    CSwcModeChanger_sewingWorking sewingWorking;
    CSwcModeChanger_SewingSilent SewingSilent;
    CSwcModeChanger_readyToTerminate readyToTerminate;
    CSwcModeChanger_readyForModeChange readyForModeChange;
};

CSwcModeChanger::CSwcModeChanger(const std::string& aName, CStitchManager* aStitchManager,
                                 CSewingControllerMGR* aManager, FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcModeChanger"), name(aName), itsCSewingControllerMGR(aManager)
{
    myStates = std::make_unique<CSwcModeChangerStates>(this);
    setRootState(&myStates->root);
    TCSI_ASSERT(aStitchManager != nullptr);
    itsCStitchManager = aStitchManager;
    // The order is fixed by the pointers: the controller needs the stitch manager, the stitch
    // manager then gets the controller back, and the modes below keep both pointers as given.
    itsCSewingController = new CSewingController(name, itsCStitchManager, itsCSewingControllerMGR);
    TCSI_ASSERT(itsCSewingController != nullptr);
    itsCStitchManager->setItsISewingController(itsCSewingController);
    regularSewingMode = std::make_unique<CSwcModeRegularSewing>(itsCStitchManager, itsCSewingController);
    balanceAdjustmentMode =
        std::make_unique<CSwcModeServiceBalanceAdjustmentSewing>(itsCStitchManager, itsCSewingController);
    zrlSewingMode = std::make_unique<CSwcModeZrlSewing>(itsCStitchManager, itsCSewingController);
    zrlFreeHandSewingMode = std::make_unique<CSwcModeZrlFreeHandSewing>(itsCStitchManager, itsCSewingController);
    currentMode = regularSewingMode.get();
    // Remembers a wish for the request before a start across the times when no drive is
    // registered: sewingWorkingExit sets the flag and sewingWorkingEnter redeems it.
    immediatelyBeforeStartWasRegistered = itsCSewingController->isImmediatelyBeforeStartRegistered();
}

CSwcModeChanger::~CSwcModeChanger()
{
    // Null once the final transition has run, because that transition deletes the controller
    // itself.
    if (itsCSewingController != nullptr) {
        itsCSewingController->terminateSewing();
    }
    regularSewingMode.reset();
    balanceAdjustmentMode.reset();
    zrlSewingMode.reset();
    zrlFreeHandSewingMode.reset();
    // An object that never terminated still owns the controller (see NOTE 1).
    delete itsCSewingController;
    itsCSewingController = nullptr;
    // The state objects are a member and go before the FwReactive base does, so the base must not
    // keep a pointer to their root.
    setRootState(nullptr);
}

// Like the three getters below, lends the mode; the changer keeps ownership. The mode outlives the
// controller it points to, so its operations must not be called after the final transition.
CSwcMode* CSwcModeChanger::getRegularSewingMode() const
{
    return regularSewingMode.get();
}

CSwcMode* CSwcModeChanger::getZrlSewingMode() const
{
    return zrlSewingMode.get();
}

CSwcMode* CSwcModeChanger::getZrlFreeHandSewingMode() const
{
    return zrlFreeHandSewingMode.get();
}

CSwcMode* CSwcModeChanger::getBalanceAdjustmentMode() const
{
    return balanceAdjustmentMode.get();
}

bool CSwcModeChanger::startBehavior()
{
    const bool started = TCSI::CObservableReactive::startBehavior();
    if (!started) {
        g_trace.line(TCSI::kTraceWarning, "  confirm failed ----> itsCSwcModeChanger::startBehavior()");
    }
    // Called even when the statechart did not start; the result is true only if both did.
    const bool controllerStarted = itsCSewingController->startBehavior();
    return started && controllerStarted;
}

bool CSwcModeChanger::readConfiguration()
{
    return itsCSewingController->readConfiguration();
}

// Null, which modeChangeEvent gives for other events, counts as not silent. The manager classifies
// the pair of run mode and sub mode.
bool CSwcModeChanger::isSilentModeChange(const toSWCPrepareModeChange_CSwcModeChanger_Event* aEvent)
{
    return aEvent != nullptr && itsCSewingControllerMGR->isSilentMode(aEvent->runMode, aEvent->subMode);
}

bool CSwcModeChanger::isResumeSewingModeChange(const toSWCPrepareModeChange_CSwcModeChanger_Event* aEvent)
{
    return aEvent != nullptr && itsCSewingControllerMGR->isSewingMode(aEvent->runMode, aEvent->subMode);
}

// Compares the active leaf by address. The result is empty when none of the six leaves is active,
// for example after the final transition has cleared root's substate.
const char* CSwcModeChanger::getStateName() const
{
    const FwState* leaf = myStates->root.getActiveLeaf();
    if (leaf == &myStates->standby) return "standby";
    if (leaf == &myStates->sewingModeInitialized) return "sewingModeInitialized";
    if (leaf == &myStates->sewingWorking) return "sewingWorking";
    if (leaf == &myStates->SewingSilent) return "SewingSilent";
    if (leaf == &myStates->readyToTerminate) return "readyToTerminate";
    if (leaf == &myStates->readyForModeChange) return "readyForModeChange";
    return "";
}

// ---- sends ----------------------------------------------------------------------------------------

void CSwcModeChanger::queue(FwEvent* aEvent)
{
    const bool sent = FwReactive::send(aEvent);
    if (!sent) {
        // Traced before the assertion, so the lost event leaves a line in the trace.
        g_trace.line(TCSI::kTraceError, "CSwcModeChanger: an event could not be queued");
    }
    TCSI_ASSERT(sent);
}

void CSwcModeChanger::sendStart()
{
    queue(new evSWCDoStart);
}

// The token moves into the event and travels with it through the queue; the handlers here do not
// read it. The same holds for the other senders that take a token.
void CSwcModeChanger::sendEnterSewingMode(SYMI::CConfirmationTokenPtr aToken)
{
    queue(new evSWCEnterSewingMode(std::move(aToken)));
}

void CSwcModeChanger::sendEnterZRLSewingMode(SYMI::CConfirmationTokenPtr aToken)
{
    queue(new evSWCEnterZRLSewingMode(std::move(aToken)));
}

void CSwcModeChanger::sendEnterFreeHandSewing(SYMI::CConfirmationTokenPtr aToken)
{
    queue(new evSWCEnterFreeHandSewing(std::move(aToken)));
}

void CSwcModeChanger::sendEnterServiceBalanceAdjustmentMode(SYMI::CConfirmationTokenPtr aToken)
{
    queue(new evSWCEnterServiceBalanceAdjustmentMode(std::move(aToken)));
}

void CSwcModeChanger::sendEnterEmbroideryMode(SYMI::CConfirmationTokenPtr aToken)
{
    queue(new evSWCEnterEmbroideryMode(std::move(aToken)));
}

void CSwcModeChanger::sendPrepareTerminate()
{
    queue(new evSWCPrepareTerminate);
}

void CSwcModeChanger::sendTerminate()
{
    queue(new evSWCTerminate);
}

// Handles the change before returning, which is why the event can live on the stack and carries no
// token. sendPrepareModeChange needs a heap event instead, since that one is consumed after the
// call.
void CSwcModeChanger::prepareModeChange(std::int32_t aRunMode, std::int32_t aSubMode)
{
    toSWCPrepareModeChange_CSwcModeChanger_Event event(aRunMode, aSubMode);
    consumeTrigger(&event);
}

void CSwcModeChanger::sendPrepareModeChange(std::int32_t aRunMode, std::int32_t aSubMode,
                                            SYMI::CConfirmationTokenPtr aToken)
{
    queue(new toSWCPrepareModeChange_CSwcModeChanger_Event(aRunMode, aSubMode, std::move(aToken)));
}

// The id is checked before the cast, so the caller gets null rather than a wrongly typed event
// when something else is being handled.
const toSWCPrepareModeChange_CSwcModeChanger_Event* CSwcModeChanger::modeChangeEvent() const
{
    const FwEvent* event = getCurrentEvent();
    return event != nullptr && event->getId() == toSWCPrepareModeChange_CSwcModeChanger_Event::kId
               ? static_cast<const toSWCPrepareModeChange_CSwcModeChanger_Event*>(event)
               : nullptr;
}

// ---- transitions ----------------------------------------------------------------------------------

void CSwcModeChanger::selectMode(CSwcMode* aMode, bool aRegular)
{
    TCSI_ASSERT(aMode != nullptr);
    currentMode = aMode;
    itsCSewingController->applySewingMode();
    // runMode still holds the mode sewing was left for. Example: sewing is left for embroidery,
    // sewingModeExit stores that value, and the next evSWCEnterSewingMode notifies the stitch
    // manager. The other three modes pass false and skip this.
    if (aRegular && runMode == kEmbroidery) {
        itsCStitchManager->notifySewingAfterEmbroidery();
    }
}

// Shared by standby and readyForModeChange. The mode is selected before the state changes, because
// sewingModeEnter calls doStartMode on currentMode. An event that is no mode entry changes nothing
// and stays unconsumed.
std::int32_t CSwcModeChanger::takeModeEntry(std::int32_t aEventId)
{
    switch (aEventId) {
    case evSWCEnterSewingMode::kId:
        selectMode(regularSewingMode.get(), true);
        break;
    case evSWCEnterZRLSewingMode::kId:
        selectMode(zrlSewingMode.get(), false);
        break;
    case evSWCEnterFreeHandSewing::kId:
        selectMode(zrlFreeHandSewingMode.get(), false);
        break;
    case evSWCEnterServiceBalanceAdjustmentMode::kId:
        selectMode(balanceAdjustmentMode.get(), false);
        break;
    default:
        return kNotConsumed;
    }
    FWK::changeState(&myStates->root, &myStates->sewingMode);
    return kConsumed;
}

std::int32_t CSwcModeChanger::onStandby(std::int32_t aEventId)
{
    // No mode has been started yet, so there is nothing to stop and the state changes directly.
    if (aEventId == evSWCPrepareTerminate::kId) {
        FWK::changeState(&myStates->root, &myStates->readyToTerminate);
        return kConsumed;
    }
    return takeModeEntry(aEventId);
}

// Gets what the active leaf did not consume: a mode change from sewingModeInitialized, one from
// sewingWorking that is not silent, and one from SewingSilent that does not resume sewing.
std::int32_t CSwcModeChanger::onSewingMode(std::int32_t aEventId)
{
    switch (aEventId) {
    case toSWCPrepareModeChange_CSwcModeChanger_Event::kId:
        leaveForModeChange(modeChangeEvent());
        return kConsumed;
    case evSWCPrepareTerminate::kId:
        // The whole of sewingMode is left first, then the mode stops and the controller ends.
        FWK::changeState(&myStates->root, &myStates->readyToTerminate);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

// The event is not read here: sewingModeExit fetches it as the current event while changeState
// leaves sewingMode, and does the stopping there.
void CSwcModeChanger::leaveForModeChange(const toSWCPrepareModeChange_CSwcModeChanger_Event* aEvent)
{
    // Exits sewingMode, runs the action, enters readyForModeChange.
    FWK::changeState(&myStates->root, &myStates->readyForModeChange);
    (void)aEvent;
}

std::int32_t CSwcModeChanger::onSewingModeInitialized(std::int32_t aEventId)
{
    if (aEventId != evSWCDoStart::kId) {
        return kNotConsumed;
    }
    FWK::changeState(&myStates->root, &myStates->sewingWorking);
    return kConsumed;
}

// Takes only silent changes, in which sewingMode stays active and the mode is neither stopped nor
// started again. Any other change is left to sewingMode, which leaves sewing altogether.
std::int32_t CSwcModeChanger::onSewingWorking(std::int32_t aEventId)
{
    const toSWCPrepareModeChange_CSwcModeChanger_Event* event = modeChangeEvent();
    if (aEventId != toSWCPrepareModeChange_CSwcModeChanger_Event::kId || !isSilentModeChange(event)) {
        return kNotConsumed;
    }
    // Leaves sewingWorking, then the action, then enters SewingSilent.
    myStates->sewingWorking.exitState();
    // Leaf exit and cleared substate come first, so the drive is already unregistered when
    // processing is aborted, and the leaf is not exited a second time by changeState.
    myStates->sewingMode.changeSubState(nullptr);
    runMode = event->runMode;
    subMode = event->subMode;
    if (subMode == kCutThreadAndRaisePresserFoot || subMode == kRaisePresserFoot) {
        itsCSewingController->abortProcessing();
    }
    FWK::changeState(&myStates->root, &myStates->SewingSilent);
    return kConsumed;
}

// Resumes only for a pair the manager classes as sewing. Any other change, even a further silent
// one, goes to sewingMode and ends in readyForModeChange.
std::int32_t CSwcModeChanger::onSewingSilent(std::int32_t aEventId)
{
    if (aEventId != toSWCPrepareModeChange_CSwcModeChanger_Event::kId) {
        return kNotConsumed;
    }
    const toSWCPrepareModeChange_CSwcModeChanger_Event* event = modeChangeEvent();
    if (!isResumeSewingModeChange(event)) {
        return kNotConsumed; // sewingMode leaves for the mode change
    }
    // exitSilentMode runs here, before returnFromSilent sets the controller up again;
    // sewingWorkingEnter then registers the drive anew for the unchanged currentMode.
    myStates->SewingSilent.exitState();
    myStates->sewingMode.changeSubState(nullptr);
    returnFromSilent();
    runMode = event->runMode;
    subMode = event->subMode;
    FWK::changeState(&myStates->root, &myStates->sewingWorking);
    return kConsumed;
}

void CSwcModeChanger::returnFromSilent()
{
    const PARI::ParameterConstPtr tieUp = PARI::CMsgPARParameterChanged::getParameter(kKvdTieUpStitches);
    // A missing or non-scalar parameter, or a count of 0 or less, leaves the controller's count as
    // it is; 3 is passed on as 3.
    if (swcparam::hasValue(tieUp) && swcparam::valueOf(tieUp)->isScalar()) {
        const std::int32_t count = swcparam::valueOf(tieUp)->getLong();
        if (count > 0) {
            itsCSewingController->setTieUpStitches(count);
        }
    }
    itsCSewingController->setNeedleBarClutchInvolved(false);
    itsCSewingController->updateCurrentStitch(-1, false);
}

// The final transition. The controller goes before the stitch manager it was built with, and both
// pointers are cleared so that the destructor finds no controller to end. The manager is notified
// only after both are gone.
std::int32_t CSwcModeChanger::onReadyToTerminate(std::int32_t aEventId)
{
    if (aEventId != evSWCTerminate::kId) {
        return kNotConsumed;
    }
    myStates->readyToTerminate.exitState();
    myStates->root.changeSubState(nullptr);
    delete itsCSewingController;
    itsCSewingController = nullptr;
    TCSI_ASSERT(itsCStitchManager != nullptr);
    delete itsCStitchManager;
    itsCStitchManager = nullptr;
    itsCSewingControllerMGR->notifyModeChangerTerminated();
    setReachedTerminate();
    return kConsumed;
}

std::int32_t CSwcModeChanger::onReadyForModeChange(std::int32_t aEventId)
{
    switch (aEventId) {
    // A transition to the same state: leave, act, enter again. The changer stays here during
    // embroidery and waits for the next mode entry or termination.
    case evSWCEnterEmbroideryMode::kId:
        myStates->readyForModeChange.exitState();
        myStates->root.changeSubState(nullptr);
        itsCSewingController->disableFunctionChainSecuring();
        FWK::changeState(&myStates->root, &myStates->readyForModeChange);
        return kConsumed;
    case evSWCPrepareTerminate::kId:
        // Sewing mode was stopped on the way here, so its exit cannot end sewing any more and this
        // branch does it directly.
        itsCSewingController->terminateSewing();
        FWK::changeState(&myStates->root, &myStates->readyToTerminate);
        return kConsumed;
    default:
        return takeModeEntry(aEventId);
    }
}

// ---- entries and exits ----------------------------------------------------------------------------

void CSwcModeChanger::standbyEnter()
{
    traceChanger(" -----> Standby entered ");
}

void CSwcModeChanger::sewingModeEnter()
{
    // Relies on takeModeEntry having set currentMode before the transition.
    currentMode->doStartMode();
    sewingModeActive = true;
    traceChanger(" -----> Sewing Mode entered");
}

// Tells by the current event why sewingMode is left. It runs after the active leaf's exit, so a
// working drive is already unregistered when the mode stops.
void CSwcModeChanger::sewingModeExit()
{
    sewingModeActive = false;
    // The actions of the transitions that leave sewingMode, which run once it is left.
    const FwEvent* event = getCurrentEvent();
    if (event == nullptr) {
        return;
    }
    if (event->getId() == toSWCPrepareModeChange_CSwcModeChanger_Event::kId) {
        const auto* change = static_cast<const toSWCPrepareModeChange_CSwcModeChanger_Event*>(event);
        itsCSewingController->leaveSewingMode();
        // The new run mode is passed on first and stored afterwards; the base mode exports the
        // combination when it is embroidery.
        currentMode->doStopMode(change->runMode);
        runMode = change->runMode;
        subMode = change->subMode;
    } else if (event->getId() == evSWCPrepareTerminate::kId) {
        // Termination carries no run mode of its own, so a fixed value other than embroidery is
        // given, and the base mode exports nothing.
        currentMode->doStopMode(kLastRunMode);
        itsCSewingController->terminateSewing();
    }
}

void CSwcModeChanger::sewingModeInitializedEnter()
{
    traceChanger(" -----> init in sewingMode entered ");
}

void CSwcModeChanger::sewingWorkingEnter()
{
    traceChanger(" >>>>>>>>>> sewingWorkingEnter ");
    // The drive has to be registered before the conditions are set, because the main-drive
    // strategy ignores operations while it has no control.
    currentMode->doEnterWorking();
    currentMode->doSetConditions();
    itsCSewingController->publishBusParameters(true);
    // Redeems the registration taken back by the last sewingWorkingExit. The flag is cleared so
    // that it is done once; if the controller is registered already, nothing happens.
    if (immediatelyBeforeStartWasRegistered && !itsCSewingController->isImmediatelyBeforeStartRegistered()) {
        immediatelyBeforeStartWasRegistered = false;
        itsCSewingController->registerImmediatelyBeforeStart();
    }
    // The permission is given only after drive, conditions and bus parameters are in place; the
    // pattern index is republished after that.
    itsCSewingController->setMsgBusAllowed(true);
    itsCSewingController->republishParameter(kSewElementPatternIndex);
}

void CSwcModeChanger::sewingWorkingExit()
{
    traceChanger(" <<<<<<<<<< sewingWorkingExit ");
    CSwcMainDrive* mainDrive = itsCSewingController->getItsCSwcMainDrive();
    // A shaft still turning is reported as stopped by hand, while the drive is still registered;
    // doUnregister below gives it up.
    if (mainDrive != nullptr && mainDrive->isMainDriveRunning()) {
        mainDrive->notifyMainDriveStopped();
    }
    // Must precede doUnregister, since the registration belongs to the drive. Setting the flag
    // lets the next entry restore it, for instance on the return from SewingSilent.
    if (itsCSewingController->isImmediatelyBeforeStartRegistered()) {
        immediatelyBeforeStartWasRegistered = true;
        itsCSewingController->unregisterImmediatelyBeforeStart();
    }
    // The reverse of the entry: conditions are revoked while the drive is still there, then the
    // drive is unregistered.
    currentMode->doExitWorking();
    currentMode->doUnregister();
}

void CSwcModeChanger::sewingSilentEnter()
{
    traceChanger(" -----> silent entered");
    sewingSilent = true;
    itsCSewingController->enterSilentMode();
}

void CSwcModeChanger::sewingSilentExit()
{
    traceChanger(" -----> silent exit");
    itsCSewingController->exitSilentMode();
    sewingSilent = false;
}

void CSwcModeChanger::readyToTerminateEnter()
{
    traceChanger(" -----> readyForTerminate entered ");
}

void CSwcModeChanger::readyForModeChangeEnter()
{
    traceChanger(" -----> readyForModeChange entered");
}

} // namespace SWC

// NOTE 1: the controller is deleted by the final transition; a mode changer deleted without having
// terminated (a test, or a program that ends before the sewing controller's termination) still
// owns it and ends it here, after the modes that refer to it.

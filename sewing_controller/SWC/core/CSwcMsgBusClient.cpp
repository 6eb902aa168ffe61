/*
 * Connects the sewing controller with the message bus: accepted requests arrive as dispatched
 * events, are taken while the bus is allowed, and go to the stitch manager, with starts held off
 * and notifications paused around changes to the combination. Alongside, a two-state chart runs a
 * timer that releases pending snapshots in SnapshotEnabled and merely restarts itself in
 * SnapshotDisabled. Both sides share myNotificationsEnabled, which keeps releases back during a
 * suspension. allowMsgBus() has to come before requests are handled, and disallowMsgBus() before
 * the client is deleted.
 */
#include "sewing_controller/SWC/core/CSwcMsgBusClient.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/MSBI/CMsgSewLoadAndInsertCombination.h"
#include "messaging/MSBI/CMsgSewLoadCombinationAndReplacePattern.h"
#include "messaging/MSBI/CMsgSewLoadNewCombination.h"
#include "messaging/MSBI/CMsgSewRemovePatternFromCombination.h"
#include "messaging/MSBI/CMsgSewResetStitchSettings.h"
#include "messaging/MSBI/CMsgSewRewindToStart.h"
#include "messaging/MSBI/CMsgSewSaveCombination.h"
#include "messaging/MSBI/CMsgSewSaveStitchSettings.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/evDispatchMsg.h"
#include "messaging/TCSI/CScopedTimeTrace.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/operations/CSwcOperations.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <string>

namespace SWC {

namespace {

// The sewing requests of the bus that the client takes while it is allowed.
constexpr std::int32_t kAcceptedIds[] = {
    MSBI::CMsgSewRewindToStart::kId,
    MSBI::CMsgSewLoadAndInsertCombination::kId,
    MSBI::CMsgSewLoadCombinationAndReplacePattern::kId,
    MSBI::CMsgSewLoadNewCombination::kId,
    MSBI::CMsgSewRemovePatternFromCombination::kId,
    MSBI::CMsgSewSaveCombination::kId,
    MSBI::CMsgSewSaveStitchSettings::kId,
    MSBI::CMsgSewResetStitchSettings::kId,
};

// Looks the bus up at each call; a missing manager gives null, which the callers check before they
// use the bus.
MSBI::IMsgBus* messageBus()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

} // namespace

// Listening (never left for good) with SnapshotEnabled (default) and SnapshotDisabled.
class CSwcMsgBusClientStates {
public:
    using ClientLeaf = FWK::CLeaf<CSwcMsgBusClient>;

    // The root enters Listening after resuming the notifications.
    class ClientRoot : public FWK::CRootState {
    public:
        ClientRoot(CSwcMsgBusClient* owner, void (CSwcMsgBusClient::*entry)()) : m_owner(owner), m_entry(entry) {}
        void enterDefault() override
        {
            (m_owner->*m_entry)();
            FWK::CRootState::enterDefault();
        }

    private:
        CSwcMsgBusClient* m_owner;
        void (CSwcMsgBusClient::*m_entry)();
    };

    // The braces list a state's handler, then its entry and exit actions. For both leaves these
    // start and stop the leaf's own timer, which ties each timer to its state.
    explicit CSwcMsgBusClientStates(CSwcMsgBusClient* owner)
        : root(owner, &CSwcMsgBusClient::enterRoot), listening(owner, &root, {&CSwcMsgBusClient::onListening}),
          snapshotEnabled(owner, &listening, &root,
                          {&CSwcMsgBusClient::onSnapshotEnabled, &CSwcMsgBusClient::snapshotEnabledEnter,
                           &CSwcMsgBusClient::snapshotEnabledExit}),
          snapshotDisabled(owner, &listening, &root,
                           {&CSwcMsgBusClient::onSnapshotDisabled, &CSwcMsgBusClient::snapshotDisabledEnter,
                            &CSwcMsgBusClient::snapshotDisabledExit})
    {
        root.setDefault(&listening);
        listening.setDefault(&snapshotEnabled);
    }

    // Declaration order matters: members are built from the top and destroyed from the bottom, so
    // a parent exists before the states that point to it and goes after them.
    ClientRoot root;
    FWK::COrState<CSwcMsgBusClient> listening;
    ClientLeaf snapshotEnabled;
    ClientLeaf snapshotDisabled;
};

CSwcMsgBusClient::CSwcMsgBusClient(ISewingController* aController, FwThread* aThread)
    : MSBI::CMsgBusClient(aThread), myStates(std::make_unique<CSwcMsgBusClientStates>(this)), myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
    setRootState(&myStates->root);
    // Owned by the controller: a terminated statechart is not deleted by the framework.
    setDeleteOnTerminate(false);
    for (const std::int32_t id : kAcceptedIds) {
        setAccepted(id, true);
    }
}

CSwcMsgBusClient::~CSwcMsgBusClient()
{
    // The controller's termination disallows the bus before it deletes its parts.
    TCSI_ASSERT(!mySubscribed);
    leaveBusOnDestruction();
    // Taken out while myStates still exists; the base class would otherwise keep a root that is
    // destroyed with the members.
    setRootState(nullptr);
}

// ---- operations for the controller ------------------------------------------------------------------

void CSwcMsgBusClient::allowMsgBus(std::uint16_t aSnapShotEnabledTimeOut, std::uint16_t aSnapShotDisabledTimeOut,
                                   bool aHotNotification)
{
    // Stored only: a timer already running keeps its length, and the new values count from the
    // next entry into a snapshot state. A repeated call updates them without subscribing twice.
    mySnapShotEnabledTimeOut = aSnapShotEnabledTimeOut;
    mySnapShotDisabledTimeOut = aSnapShotDisabledTimeOut;
    myHotNotification = aHotNotification;
    if (messageBus() == nullptr) {
        g_trace.line(TCSI::kTraceWarning,
                     "CSwcMsgBusClient::allowMsgBus(): no message bus, the sewing requests cannot arrive");
    } else if (!MSBI::CMsgHandler::isSubscribed()) {
        subscribe(kBusPriority);
    }
    if (myOperations != nullptr) {
        myOperations->enableParameterObservation(true);
    }
    // Records that the bus is allowed, not that a subscription exists: it is also set when no bus
    // was found. onListening() and the destructor go by it, while isSubscribed() tells the real
    // subscription.
    mySubscribed = true;
}

void CSwcMsgBusClient::disallowMsgBus()
{
    // Without a bus there is nothing to unsubscribe from, but the flag below is cleared anyway, as
    // the destructor asserts it.
    if (MSBI::CMsgHandler::isSubscribed() && messageBus() != nullptr) {
        unsubscribe();
    }
    if (myOperations != nullptr) {
        myOperations->enableParameterObservation(false);
    }
    mySubscribed = false;
}

// Sets a plain flag, not a counter: one resumeNotifications() ends any number of suspensions, so
// nested pairs would reopen too early. The controller's parameter queue is stopped and restarted
// together with the flag.
void CSwcMsgBusClient::suspendNotifications()
{
    myNotificationsEnabled = false;
    myController->stopParameterChangedQueue();
}

// Does not start a snapshot timer that ran out during the suspension; the next entry into a
// snapshot state does that.
void CSwcMsgBusClient::resumeNotifications()
{
    myNotificationsEnabled = true;
    myController->restartParameterChangedQueue();
}

// Handled synchronously, hence the event on the stack. In SnapshotEnabled it releases the pending
// snapshot, in SnapshotDisabled it only restarts the timer; while suspended the call does nothing.
void CSwcMsgBusClient::forceNotification()
{
    if (!myNotificationsEnabled) {
        return;
    }
    FwEvent trigger(kToForceNotification);
    consumeTrigger(&trigger);
}

void CSwcMsgBusClient::disableSnapshotNotification()
{
    postSwcEvent(*this, new evSWCDisableSnapshot);
}

void CSwcMsgBusClient::enableSnapshotNotification()
{
    postSwcEvent(*this, new evSWCEnableSnapshot);
}

void CSwcMsgBusClient::notifyEnterAbsoluteCoordsActive()
{
    postSwcEvent(*this, new evSwcEnterAbsoluteCoordsActive);
}

void CSwcMsgBusClient::requestMaxDifferenceRecalc(bool aFlag)
{
    // Requests are merged into one queued event, so the flag is collected with OR: false, true,
    // false before the event is handled give one notification with true. Overwriting it would lose
    // the true.
    myPendingRecalculation = myPendingRecalculation || aFlag;
    postSwcEventIfNoneExists<evSwcReCalculateMaxDifferenceCoords>(*this);
}

const char* CSwcMsgBusClient::getStateName() const
{
    const FwState* active = myStates->root.getActiveLeaf();
    if (active == &myStates->snapshotEnabled) return "SnapshotEnabled";
    if (active == &myStates->snapshotDisabled) return "SnapshotDisabled";
    return "";
}

// ---- statechart --------------------------------------------------------------------------------------

void CSwcMsgBusClient::enterRoot()
{
    resumeNotifications();
}

std::int32_t CSwcMsgBusClient::onListening(std::int32_t aEventId)
{
    if (aEventId == MSBI::evDispatchMsg::kId) {
        // A request queued before the bus was disallowed finds the client closed.
        if (mySubscribed) {
            processMsg(static_cast<MSBI::evDispatchMsg*>(getCurrentEvent())->getMessage());
        }
        return kConsumed;
    }
    if (aEventId != evSwcReCalculateMaxDifferenceCoords::kId) {
        return kNotConsumed;
    }
    // Leaves Listening and comes back through its history: the sub-state's timer starts anew.
    FwState* last = myStates->listening.activeSubState();
    if (last != nullptr) {
        last->exitState();
    }
    // Listening has no active sub-state while the controller is notified. The local pointer
    // remembers which one to return to, so a client in SnapshotDisabled does not fall back to the
    // default SnapshotEnabled.
    myStates->listening.changeSubState(nullptr);
    const bool flag = myPendingRecalculation;
    myController->notifyMaxDifferenceCoords(flag);
    myPendingRecalculation = false;
    if (last != nullptr) {
        last->enterState();
    }
    return kConsumed;
}

std::int32_t CSwcMsgBusClient::onSnapshotEnabled(std::int32_t aEventId)
{
    switch (aEventId) {
    case FwEvent::kTimeoutEventId:
        // Declines a timeout of the other snapshot timer, for example one already queued when the
        // state changed.
        if (currentTimeoutId() != kSnapShotEnabledTimerId) {
            return kNotConsumed;
        }
        // While suspended the timer is dropped and stays stopped until the state is entered again.
        if (myNotificationsEnabled) {
            // Releasing through re-entry makes the timer periodic: with a time-out of 500, the
            // next release is due 500 after this one.
            reenterSnapshotState(true);
        }
        return kConsumed;
    case kToForceNotification:
        reenterSnapshotState(myNotificationsEnabled);
        return kConsumed;
    case evSWCDisableSnapshot::kId:
        // Exit goes before enter: exit cancels the enabled state's timer, enter starts the
        // disabled state's timer under its own id and time-out.
        myStates->snapshotEnabled.exitState();
        g_trace.line(TCSI::kTraceInfo, "evSWCDisableSnapshot");
        myStates->snapshotDisabled.enterState();
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSwcMsgBusClient::onSnapshotDisabled(std::int32_t aEventId)
{
    switch (aEventId) {
    case FwEvent::kTimeoutEventId:
        if (currentTimeoutId() != kSnapShotDisabledTimerId) {
            return kNotConsumed;
        }
        if (myNotificationsEnabled) {
            reenterSnapshotState(false);
        }
        return kConsumed;
    case kToForceNotification:
        reenterSnapshotState(false);
        return kConsumed;
    case evSWCEnableSnapshot::kId:
        myStates->snapshotDisabled.exitState();
        g_trace.line(TCSI::kTraceInfo, "evSWCEnableSnapshot");
        myStates->snapshotEnabled.enterState();
        return kConsumed;
    case evSwcEnterAbsoluteCoordsActive::kId:
        if (!myHotNotification) {
            return kNotConsumed;
        }
        // The one handler of this state that can ask for a release. When a condition fails, the
        // event is still consumed and the timer restarts.
        reenterSnapshotState(isHotNotificationAllowed() && myNotificationsEnabled);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CSwcMsgBusClient::snapshotEnabledEnter()
{
    FwReactive::getThread()->scheduleTimeout(mySnapShotEnabledTimeOut, kSnapShotEnabledTimerId, this);
}

void CSwcMsgBusClient::snapshotEnabledExit()
{
    FwReactive::getThread()->unscheduleTimeout(kSnapShotEnabledTimerId, this);
}

void CSwcMsgBusClient::snapshotDisabledEnter()
{
    FwReactive::getThread()->scheduleTimeout(mySnapShotDisabledTimeOut, kSnapShotDisabledTimerId, this);
}

void CSwcMsgBusClient::snapshotDisabledExit()
{
    FwReactive::getThread()->unscheduleTimeout(kSnapShotDisabledTimerId, this);
}

// The id check has to precede the cast, as a current event of another kind is no FwTimeoutEvent;
// -1 stands for none.
std::int32_t CSwcMsgBusClient::currentTimeoutId() const
{
    const FwEvent* event = getCurrentEvent();
    if (event == nullptr || event->getId() != FwEvent::kTimeoutEventId) {
        return -1;
    }
    return static_cast<const FwTimeoutEvent*>(event)->getTimeoutId();
}

// Exits and enters the same sub-state to run its timer actions. The release lies between them, so
// the state's timer is stopped meanwhile and the full time-out counts from the end of the release.
void CSwcMsgBusClient::reenterSnapshotState(bool aRelease)
{
    FwState* active = myStates->listening.activeSubState();
    TCSI_ASSERT(active != nullptr);
    active->exitState();
    if (aRelease) {
        releasePendingSnapShot();
    }
    active->enterState();
}

void CSwcMsgBusClient::releasePendingSnapShot()
{
    // The snapshot sends a pending release, complete or as a delta, at a stretch-factor report.
    myController->applyStretchFactor(-1, 1.0f);
}

bool CSwcMsgBusClient::isHotNotificationAllowed()
{
    // Combination mode is the controller's mode outside single-pattern mode; the snapshot reads it
    // the same way.
    return myController->isSinglePatternMode() && !myController->isProcessorDeclutchForced() &&
           !myController->isTaperingActive() && !myController->isLMSActive();
}

bool CSwcMsgBusClient::isMainDriveRunning()
{
    return myController->isMachineRunning();
}

// The requests that use the stitch manager cannot do without it, hence the assertion;
// myOperations, by contrast, may be null and is then skipped.
CStitchManager& CSwcMsgBusClient::stitchManager() const
{
    TCSI_ASSERT(myStitchManager != nullptr);
    return *myStitchManager;
}

// ---- the bus's sewing requests ------------------------------------------------------------------------

template <class Operation>
void CSwcMsgBusClient::handleLoadRequest(const char* aScope, const char* aRequest, bool aNewCombination,
                                         Operation aOperation)
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut, aScope);
    if (aNewCombination) {
        g_trace.line(TCSI::kTraceInfo, " Combination changed due to \"MsgSewLoadNewCombination\"");
    }
    // Refused before anything is locked or suspended, so this early return leaves no pair to
    // close.
    if (isMainDriveRunning()) {
        g_trace.line(TCSI::kTraceWarning,
                     std::string(" << ") + aRequest + " >>  NOT allowed in running mode --> ignored!!!");
        return;
    }
    // Start handling differs by request. Insert, replace and remove disable the start here and
    // enable it again at the end, whatever the operation returns. A new combination is not locked
    // here: if the load returns true, enableStart() follows; if false, this method leaves the
    // start as it is.
    if (!aNewCombination) {
        controller().disableStart();
    }
    // Suspended across the operation, so that no timed or forced snapshot is released while the
    // combination is half changed.
    suspendNotifications();
    // The combination stays processed for the next start (see NOTE 1).
    const bool changed = aOperation();
    if (aNewCombination) {
        controller().refreshStitchSnapShot();
    }
    controller().setPresserFootPositionFlag(true);
    resumeNotifications();
    // Comes last, so that the start is enabled only once the presser-foot flag is set and
    // notifications run again.
    if (!aNewCombination || changed) {
        controller().enableStart();
    }
}

void CSwcMsgBusClient::onMsgSewLoadNewCombination(const MSBI::CMsgSewLoadNewCombination& aMessage)
{
    // The lambda's result decides whether the start is enabled. It captures by reference, which
    // holds because handleLoadRequest() runs it before returning.
    handleLoadRequest("SWC::CSwcMsgBusClient::onMsgSewLoadNewCombination()", "LoadNewCombination", true,
                      [&] { return stitchManager().loadNewCombination(aMessage.getCatalogReader()); });
}

void CSwcMsgBusClient::onMsgSewLoadAndInsertCombination(const MSBI::CMsgSewLoadAndInsertCombination& aMessage)
{
    handleLoadRequest("SWC::CSwcMsgBusClient::onMsgSewLoadAndInsertCombination()", "LoadAndInsertCombination", false,
                      [&] {
                          // Times the stitch manager's work alone; the outer trace also covers
                          // locking, suspending and resuming.
                          TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                                       "SWC::CSwcMsgBusClient::onMsgSewLoadAndInsertCombination()   "
                                                       "itsCStitchManager->loadAndInsertPattern() selber");
                          stitchManager().loadAndInsertPattern(aMessage.getCatalogReader(),
                                                               aMessage.getInsertAfterIndex(), myController);
                          // The value has no effect here: with aNewCombination false the start is
                          // enabled again in any case.
                          return true;
                      });
}

void CSwcMsgBusClient::onMsgSewLoadCombinationAndReplacePattern(
    const MSBI::CMsgSewLoadCombinationAndReplacePattern& aMessage)
{
    handleLoadRequest("SWC::CSwcMsgBusClient::onMsgSewLoadCombinationAndReplacePattern()", "LoadAndReplacePattern",
                      false, [&] {
                          stitchManager().loadCombinationAndReplacePattern(aMessage.getCatalogReader(),
                                                                           aMessage.getReplaceIndex(), myController);
                          return true;
                      });
}

void CSwcMsgBusClient::onMsgSewRemovePatternFromCombination(const MSBI::CMsgSewRemovePatternFromCombination& aMessage)
{
    // Needs no catalog reader, but shares the load sequence because it too changes the
    // combination; NOTE 1 applies to it as well.
    handleLoadRequest("SWC::CSwcMsgBusClient::onMsgSewRemovePatternFromCombination()", "RemovePatternFromCombination",
                      false, [&] {
                          stitchManager().removePatternFromCombination(aMessage.getPatternIndex(), myController);
                          return true;
                      });
}

void CSwcMsgBusClient::onMsgSewSaveCombination(const MSBI::CMsgSewSaveCombination& aMessage)
{
    // Only the start is held off while the catalog writer is in use; unlike handleLoadRequest(),
    // this neither asks for the main drive nor suspends notifications.
    controller().disableStart();
    stitchManager().saveCombination(aMessage.getCatalogWriter());
    controller().enableStart();
}

void CSwcMsgBusClient::onMsgSewRewindToStart(const MSBI::CMsgSewRewindToStart&)
{
    stitchManager().rewindToStart();
}

void CSwcMsgBusClient::onMsgSewSaveStitchSettings(const MSBI::CMsgSewSaveStitchSettings&)
{
    controller().disableStart();
    // Commits before saving, so the save works on settings already committed; both steps lie
    // inside one start lock.
    stitchManager().commitStitchSettings();
    stitchManager().saveStitchSettings();
    controller().enableStart();
}

void CSwcMsgBusClient::onMsgSewResetStitchSettings(const MSBI::CMsgSewResetStitchSettings& aMessage)
{
    // Ignored without a trace while the main drive runs; neither the layers nor the snapshot are
    // touched.
    if (isMainDriveRunning()) {
        return;
    }
    const std::int32_t value = aMessage.getValue();
    switch (aMessage.getLayer()) {
    case MSBI::CMsgSewResetStitchSettings::eUser:
        // A user reset covers both layers with the same value: for 7, first eUser with 7, then
        // eTemporary with 7. A temporary reset makes only the second call.
        stitchManager().resetStitchSettings(MSBI::CMsgSewResetStitchSettings::eUser, value);
        stitchManager().resetStitchSettings(MSBI::CMsgSewResetStitchSettings::eTemporary, value);
        break;
    case MSBI::CMsgSewResetStitchSettings::eTemporary:
        stitchManager().resetStitchSettings(MSBI::CMsgSewResetStitchSettings::eTemporary, value);
        break;
    case MSBI::CMsgSewResetStitchSettings::eDefault:
        break;
    default:
        // The layer comes from outside: none other is reset.
        g_trace.line(TCSI::kTraceError, "CSwcMsgBusClient::onMsgSewResetStitchSettings(): no layer " +
                                            std::to_string(aMessage.getLayer()) + " to reset");
        break;
    }
    // Reached for every layer value, including eDefault and unknown ones, for which the switch
    // resets nothing.
    if (myOperations != nullptr) {
        myOperations->activateLmsAndStitchCounter();
    }
    controller().updateCurrentStitch(-1, false);
    controller().refreshStitchSnapShot();
}

void CSwcMsgBusClient::onMsgPARResetParameterToFactory(PARI::CMsgPARResetParameterToFactory* aMessage)
{
    // A missing processor skips only the restore; the current stitch and the snapshot are updated
    // in either case.
    if (USPI::IUniversalSewingProcessor* processor = controller().getItsIUniversalSewingProcessor()) {
        processor->restoreSettings(aMessage->getAppScope());
    }
    controller().updateCurrentStitch(-1, false);
    controller().refreshStitchSnapShot();
}

} // namespace SWC

// NOTE 1: The request handlers do not mark the combination changed for the next start. The stitch
// manager's request operations have already set the changed combination into the processor,
// processed it and put its position where the request leaves it; the start resumes there. A restart of the
// processor at the start would set it up again without processing the combination, and the
// machine would then sew no pattern of it and have no stitch picture of it at the stop.

/*
 * Runs the statechart that decides when a stop or fading request may reach the upper-shaft
 * control. The release methods only queue events; consumeEvent passes each one on to the state
 * tree, whose handlers call the control first and then change state. A request that the active
 * states do not take leaves the control untouched. The control pointer is shared by all actions
 * and is checked anew in each of them.
 */
#include "sewing_controller/SWC/modes/CSwcFadeAndBreakController.h"

#include "drives/USCI/IUpperShaftControl.h"
#include "framework/statecharts/FwStateMachine.h"
#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

using FadeOwner = CSwcFadeAndBreakController;

class CSwcFadeAndBreakController_ROOT : public FWK::CRootState {};

class CSwcFadeAndBreakControllerStates {
public:
    // Each state gets its owner, its parent and, where it reacts, an event handler and an entry
    // action. main has neither and only groups the two modes.
    explicit CSwcFadeAndBreakControllerStates(FadeOwner* owner)
        : main(owner, &root, {}),
          waitingForStopped(owner, &main, &root, {&FadeOwner::onWaitingForStopped, &FadeOwner::waitingForStoppedEnter}),
          running(owner, &main, {&FadeOwner::onRunning, &FadeOwner::runningEnter}),
          regularRunning(owner, &running, &root, {&FadeOwner::onRegularRunning, &FadeOwner::regularRunningEnter}),
          fading(owner, &running, &root, {&FadeOwner::onFading, &FadeOwner::fadingEnter})
    {
        // A transition that targets running, as after a completed stop, also follows these
        // defaults down to regularRunning, so fading is not resumed after a stop.
        root.setDefault(&main);
        main.setDefault(&running);
        running.setDefault(&regularRunning);
    }

    // Members are built in this order, parents before children, and destroyed in reverse, so a
    // state never outlives the parent it points to.
    CSwcFadeAndBreakController_ROOT root;
    FWK::COrState<FadeOwner> main;
    FWK::CLeaf<FadeOwner> waitingForStopped;
    FWK::COrState<FadeOwner> running;
    FWK::CLeaf<FadeOwner> regularRunning;
    FWK::CLeaf<FadeOwner> fading;
};

CSwcFadeAndBreakController::CSwcFadeAndBreakController(FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcFadeAndBreakController"),
      myStates(std::make_unique<CSwcFadeAndBreakControllerStates>(this))
{
    setRootState(&myStates->root);
    // Owned by the main-drive strategy.
    setDeleteOnTerminate(false);
}

CSwcFadeAndBreakController::~CSwcFadeAndBreakController()
{
    // myStates is destroyed before the base classes are, so the root is detached here; otherwise
    // the base would still point into a deleted tree during its own destruction.
    setRootState(nullptr);
}

bool CSwcFadeAndBreakController::startBehavior()
{
    const bool started = TCSI::CObservableReactive::startBehavior();
    if (!started) {
        g_trace.line(TCSI::kTraceWarning, " CSwcFadeAndBreakController::startBehavior() failed !!!");
    }
    return started;
}

const char* CSwcFadeAndBreakController::getStateName() const
{
    // The leaf is identified by its address within this object's own tree.
    const FwState* leaf = myStates->root.getActiveLeaf();
    if (leaf == &myStates->waitingForStopped) return "waitingForStopped";
    if (leaf == &myStates->regularRunning) return "regularRunning";
    if (leaf == &myStates->fading) return "fading";
    return "";
}

std::int32_t CSwcFadeAndBreakController::consumeEvent(FwEvent* aEvent)
{
    // The group hears of the event before it is dispatched, so that a fading request posted by a
    // handler is not compared with an event that has already left the queue.
    myFading.taken(*aEvent);
    return FwReactive::consumeEvent(aEvent);
}

// ---- requests -----------------------------------------------------------------------------------

void CSwcFadeAndBreakController::releaseBreakAtBottom()
{
    postSwcEventIfNoneExists<evSWCStopBottom>(*this);
}

void CSwcFadeAndBreakController::releaseBreakAtPreselected()
{
    postSwcEventIfNoneExists<evSWCStopPreselected>(*this);
}

void CSwcFadeAndBreakController::releaseBreakAtTop()
{
    postSwcEventIfNoneExists<evSWCStopTop>(*this);
}

void CSwcFadeAndBreakController::releaseCancelFading()
{
    myFading.post<evSWCCancelFading>(*this);
}

void CSwcFadeAndBreakController::releaseStartFading()
{
    // The shared group keeps the order of opposite requests. With start and cancel pending, a
    // second start is still queued and the chart ends in fading; a check per event class would
    // drop it and leave regular sewing.
    myFading.post<evSWCStartFading>(*this);
}

void CSwcFadeAndBreakController::releaseStopPositionReached()
{
    postSwcEventIfNoneExists<evSWCStopPositionReached>(*this);
}

// ---- the statechart -----------------------------------------------------------------------------

std::int32_t CSwcFadeAndBreakController::onRunning(std::int32_t aEventId)
{
    // This handler belongs to the parent of regularRunning and fading, so a stop is taken in both.
    switch (aEventId) {
    case evSWCStopBottom::kId:
        stopBottom();
        break;
    case evSWCStopTop::kId:
        stopTop();
        break;
    case evSWCStopPreselected::kId:
        stopPreselected();
        break;
    default:
        return kNotConsumed;
    }
    // waitingForStopped lies outside running, so a further stop is ignored until the position is
    // reached. If bottom and top are both queued, the first one handled decides where the shaft
    // stops.
    FWK::changeState(&myStates->root, &myStates->waitingForStopped);
    return kConsumed;
}

std::int32_t CSwcFadeAndBreakController::onWaitingForStopped(std::int32_t aEventId)
{
    // Start, cancel and stop requests handled during the wait fall through here without being
    // stored for later.
    if (aEventId != evSWCStopPositionReached::kId) {
        return kNotConsumed;
    }
    regularSpeed();
    // Entering running by default sets the regular speed once more.
    FWK::changeState(&myStates->root, &myStates->running);
    return kConsumed;
}

std::int32_t CSwcFadeAndBreakController::onRegularRunning(std::int32_t aEventId)
{
    // A cancel arriving here is not taken, as there is no fading to end.
    if (aEventId != evSWCStartFading::kId) {
        return kNotConsumed;
    }
    fadingSpeed();
    FWK::changeState(&myStates->root, &myStates->fading);
    return kConsumed;
}

std::int32_t CSwcFadeAndBreakController::onFading(std::int32_t aEventId)
{
    if (aEventId != evSWCCancelFading::kId) {
        return kNotConsumed;
    }
    regularSpeed();
    FWK::changeState(&myStates->root, &myStates->regularRunning);
    return kConsumed;
}

void CSwcFadeAndBreakController::runningEnter()
{
    // Runs on the first start as well, when a control need not be registered yet; the action then
    // only traces.
    regularSpeed();
}

void CSwcFadeAndBreakController::waitingForStoppedEnter()
{
    g_trace.line(TCSI::kTraceInfo, " -----> WaitingForStop entered ");
}

void CSwcFadeAndBreakController::regularRunningEnter()
{
    g_trace.line(TCSI::kTraceInfo, " -----> regularSewing entered ");
}

void CSwcFadeAndBreakController::fadingEnter()
{
    g_trace.line(TCSI::kTraceInfo, " -----> fading entered ");
}

// ---- actions on the control -------------------------------------------------------------------

bool CSwcFadeAndBreakController::hasControl() const
{
    // Checked when the event is handled, not when it is requested, because the strategy can clear
    // the control while an event is still queued.
    if (itsIUpperShaftControl == nullptr) {
        g_trace.line(TCSI::kTraceInfo, " --> itsIUpperShaftControl  not available");
        return false;
    }
    return true;
}

void CSwcFadeAndBreakController::regularSpeed()
{
    if (hasControl()) {
        // Regular speed is reached by ending any fading, not by setting a speed value. The call is
        // also made when no fading was active, for example on entering running.
        itsIUpperShaftControl->stopFading();
    }
}

void CSwcFadeAndBreakController::fadingSpeed()
{
    if (hasControl()) {
        itsIUpperShaftControl->startFading();
    }
}

void CSwcFadeAndBreakController::stopBottom()
{
    if (hasControl()) {
        itsIUpperShaftControl->stopAtNeedleBottom(false);
    }
}

void CSwcFadeAndBreakController::stopTop()
{
    if (hasControl()) {
        itsIUpperShaftControl->stopAtNeedleTop(false);
    }
}

void CSwcFadeAndBreakController::stopPreselected()
{
    if (hasControl()) {
        itsIUpperShaftControl->stopAtPreselectedPosition(false);
    }
}

} // namespace SWC

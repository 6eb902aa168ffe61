/*
 * Turns window reports of the main shaft and the arrival of the length value into a small
 * statechart that times the distributor's calls. The window receiver and the public trigger
 * methods all go through raise, which dispatches at once; the handler of the active leaf then
 * calls the distributor or the controller and changes state. Besides the active leaf, the class
 * keeps the region the shaft is in, which follows the window even when no trigger is raised and
 * picks the leaf after silent mode. The object must be built, then started, before triggers have a
 * leaf to act on.
 */
#include "sewing_controller/SWC/road/CSwcClockGenerator.h"

#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/road/CSwcCoordDistributor.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <string>

namespace SWC {

namespace {

using ClockOwner = CSwcClockGenerator;
using ClockLeaf = FWK::CLeaf<ClockOwner>;
using ClockOrState = FWK::COrState<ClockOwner>;

// Used to schedule, to cancel and to recognise the timeout, so the three places have to agree on
// it.
constexpr std::int32_t kClockLmsTimeoutId = 1;

void clockInfo(const char* text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

} // namespace

class CSwcClockGenerator_ROOT : public FWK::CRootState {};

class CSwcClockGenerator_working : public ClockOrState {
public:
    CSwcClockGenerator_working(ClockOwner* owner, FwState* parent, FWK::CStateActions<ClockOwner> actions)
        : ClockOrState(owner, parent, actions)
    {
    }
};

// Stamps out leaf classes that differ only in name; their behaviour comes from the action pointers
// that CSwcClockGeneratorStates passes in.
#define SWC_CLOCK_LEAF(Name)                                                                                           \
    class CSwcClockGenerator_##Name : public ClockLeaf {                                                               \
    public:                                                                                                            \
        CSwcClockGenerator_##Name(ClockOwner* owner, FwState* parent, FwComponentState* root,                          \
                                  FWK::CStateActions<ClockOwner> actions)                                              \
            : ClockLeaf(owner, parent, root, actions)                                                                  \
        {                                                                                                              \
        }                                                                                                              \
    };
SWC_CLOCK_LEAF(absoluteCoordsActive)
SWC_CLOCK_LEAF(relativeCoordsActive)
SWC_CLOCK_LEAF(LmsValueReceivedAndWaiting)
SWC_CLOCK_LEAF(EnterRelativeCoordsWindowAndWaitingForLmsValue)
SWC_CLOCK_LEAF(silent)
#undef SWC_CLOCK_LEAF

class CSwcClockGeneratorStates {
public:
    // Members are initialised in the order of their declaration, not of this list. The root and
    // working must therefore stay declared ahead of the leaves, which receive their addresses as
    // parent and root.
    explicit CSwcClockGeneratorStates(ClockOwner* owner)
        : working(owner, &root, {&ClockOwner::onWorking, &ClockOwner::enterWorking}),
          absoluteCoordsActive(owner, &working, &root,
                               {&ClockOwner::onAbsoluteCoordsActive, &ClockOwner::enterAbsoluteCoordsActive,
                                &ClockOwner::exitAbsoluteCoordsActive}),
          relativeCoordsActive(owner, &working, &root,
                               {&ClockOwner::onRelativeCoordsActive, &ClockOwner::enterRelativeCoordsActive,
                                &ClockOwner::exitRelativeCoordsActive}),
          lmsValueReceivedAndWaiting(
              owner, &working, &root,
              {&ClockOwner::onLmsValueReceivedAndWaiting, &ClockOwner::enterLmsValueReceivedAndWaiting, nullptr}),
          waitingForLmsValue(owner, &working, &root,
                             {&ClockOwner::onWaitingForLmsValue, &ClockOwner::enterWaitingForLmsValue,
                              &ClockOwner::exitWaitingForLmsValue}),
          silent(owner, &root, &root, {&ClockOwner::onSilent, &ClockOwner::enterSilent, &ClockOwner::exitSilent})
    {
        // A start thus ends in absoluteCoordsActive. The silent leaf hangs directly under the
        // root, beside working, so the handler of working has no part in it.
        root.setDefault(&working);
        working.setDefault(&absoluteCoordsActive);
    }

    CSwcClockGenerator_ROOT root;
    CSwcClockGenerator_working working;
    CSwcClockGenerator_absoluteCoordsActive absoluteCoordsActive;
    CSwcClockGenerator_relativeCoordsActive relativeCoordsActive;
    CSwcClockGenerator_LmsValueReceivedAndWaiting lmsValueReceivedAndWaiting;
    CSwcClockGenerator_EnterRelativeCoordsWindowAndWaitingForLmsValue waitingForLmsValue;
    CSwcClockGenerator_silent silent;
};

// ---- The window receiver -------------------------------------------------------------------------

CSwcClockGenerator::CSwcEnterRelativeCoordsWindow::CSwcEnterRelativeCoordsWindow(CSwcClockGenerator* aClockGenerator)
    : myClockGenerator(aClockGenerator)
{
    TCSI_ASSERT_AT(myClockGenerator != nullptr, 509);
}

void CSwcClockGenerator::CSwcEnterRelativeCoordsWindow::onMsgUMSPositionWindowReached(
    UMSI::CMsgUMSPositionWindowReached* aMessage)
{
    // The region follows the window both ways; the statechart moves only when the shaft turns forth.
    const bool forth = aMessage->getDirection() == UMSI::eUMSDirection_Forth;
    // The region is set before the trigger is raised, because the trigger runs its handlers at
    // once and the distributor should already know the new region by then. When the shaft turns
    // back into the window, only the region becomes relative and the leaf stays, so the two can
    // differ for a while.
    if (aMessage->isInWindow()) {
        myClockGenerator->setRelativeCoordRegion(true);
        if (forth) {
            myClockGenerator->enterRelativeCoordsWindow();
        }
    } else {
        myClockGenerator->setRelativeCoordRegion(false);
        if (forth) {
            myClockGenerator->enterAbsoluteCoordsWindow();
        }
    }
}

// ---- The clock generator ---------------------------------------------------------------------------

CSwcClockGenerator::CSwcClockGenerator(ISewingController* aController, CSwcCoordDistributor* aDistributor,
                                       FwThread* aThread)
    : FwReactive(aThread), myDistributor(aDistributor), myController(aController)
{
    myStates = std::make_unique<CSwcClockGeneratorStates>(this);
    setRootState(&myStates->root);
    TCSI_ASSERT_AT(myDistributor != nullptr, 45);
    TCSI_ASSERT_AT(myController != nullptr, 46);
    // Reports arrive on the thread that builds the receiver, so this constructor has to run on the
    // thread that also drives the statechart.
    myWindowReceiver = std::make_unique<CSwcEnterRelativeCoordsWindow>(this);
}

CSwcClockGenerator::~CSwcClockGenerator()
{
    // The receiver goes first, since it holds a plain pointer to this object and its reports would
    // run the statechart. The root is then detached while the states still exist; they are freed
    // afterwards with the members.
    myWindowReceiver.reset();
    setRootState(nullptr);
}

bool CSwcClockGenerator::startBehavior()
{
    const bool started = FwReactive::startBehavior();
    if (!started) {
        g_trace.line(TCSI::kTraceWarning, " CSwcClockGenerator::startBehavior() failed !!!");
    }
    return started;
}

// Compares the address of the active leaf with the known leaves and returns literals, so the
// result stays valid for good. Two names are not spelled like their members: waitingForLmsValue,
// for example, reports the long class suffix.
const char* CSwcClockGenerator::getStateName() const
{
    const FwState* leaf = myStates->root.getActiveLeaf();
    if (leaf == &myStates->absoluteCoordsActive) {
        return "absoluteCoordsActive";
    }
    if (leaf == &myStates->relativeCoordsActive) {
        return "relativeCoordsActive";
    }
    if (leaf == &myStates->lmsValueReceivedAndWaiting) {
        return "LmsValueReceivedAndWaiting";
    }
    if (leaf == &myStates->waitingForLmsValue) {
        return "EnterRelativeCoordsWindowAndWaitingForLmsValue";
    }
    if (leaf == &myStates->silent) {
        return "silent";
    }
    return "";
}

void CSwcClockGenerator::registerWindow()
{
    CSwcConfiguration* config = myController->getItsCSwcConfiguration();
    TCSI_ASSERT(config != nullptr);
    myWindowReceiver->registerWindow(config->getTriggerPointForRelativeCoordsProcessing(), 0);
}

// The trigger point is read from the configuration again, so it must still be the value used for
// joining, or another window is named here.
void CSwcClockGenerator::unregisterWindow()
{
    CSwcConfiguration* config = myController->getItsCSwcConfiguration();
    TCSI_ASSERT(config != nullptr);
    myWindowReceiver->unregisterWindow(config->getTriggerPointForRelativeCoordsProcessing());
}

void CSwcClockGenerator::startStopWatch()
{
    OSSI::getTimeStamp(myStopWatchStartUs);
}

// The start stamp is kept, so a second stop measures from the same start. Without any start the
// difference counts from stamp 0.
void CSwcClockGenerator::stopStopWatch()
{
    std::int64_t now = 0;
    OSSI::getTimeStamp(now);
    g_trace.line(TCSI::kTraceInfo, "CSwcClockGenerator --> TimeStampDifference [MicroSec] = " +
                                       std::to_string(OSSI::getElapsedMicroseconds(myStopWatchStartUs, now)));
}

// Changes no state. The copy kept here is what onSilent reads later, while the distributor gets
// its own call.
void CSwcClockGenerator::setRelativeCoordRegion(bool aRelative)
{
    myRelativeRegion = aRelative;
    myDistributor->setRelativeCoordRegion(aRelative);
}

// The event is a local object and is consumed before this returns, so a caller finds the state
// change already done.
void CSwcClockGenerator::raise(std::int32_t aEventId)
{
    FwEvent event(aEventId);
    consumeTrigger(&event);
}

void CSwcClockGenerator::enterAbsoluteCoordsWindow()
{
    raise(kToEnterAbsoluteCoordsWindow);
}

void CSwcClockGenerator::enterRelativeCoordsWindow()
{
    raise(kToEnterRelativeCoordsWindow);
}

void CSwcClockGenerator::enterSilentMode()
{
    raise(kToEnterSilentMode);
}

void CSwcClockGenerator::exitSilentMode()
{
    raise(kToExitSilentMode);
}

void CSwcClockGenerator::valueFromLMSReceived()
{
    raise(kToValueFromLMSReceived);
}

// ---- The statechart ---------------------------------------------------------------------------------

std::int32_t CSwcClockGenerator::onWorking(std::int32_t aEventId)
{
    if (aEventId != kToEnterSilentMode) {
        return kNotConsumed;
    }
    myController->setTieUpStitchesActive(false);
    FWK::changeState(&myStates->root, &myStates->silent);
    return kConsumed;
}

std::int32_t CSwcClockGenerator::onAbsoluteCoordsActive(std::int32_t aEventId)
{
    switch (aEventId) {
    case kToEnterRelativeCoordsWindow:
        // With the flag set, the distributor is not told yet; the waiting leaf does that later.
        // Otherwise the notification and the change to relative follow at once.
        if (myWaitForLmsValue) {
            FWK::changeState(&myStates->root, &myStates->waitingForLmsValue);
        } else {
            myDistributor->notifyEnterRelativeCoordsWindow();
            FWK::changeState(&myStates->root, &myStates->relativeCoordsActive);
        }
        return kConsumed;
    // A value that comes ahead of the window is remembered as a state, whatever the wait flag
    // says, so that the next entry need not wait.
    case kToValueFromLMSReceived:
        FWK::changeState(&myStates->root, &myStates->lmsValueReceivedAndWaiting);
        return kConsumed;
    // Consumed without action, so a repeated window exit does not notify the distributor again.
    case kToEnterAbsoluteCoordsWindow:
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

// One value serves one entry. With the wait flag set, value then entry goes straight to relative;
// after the exit, the next entry waits again unless a new value came first.
std::int32_t CSwcClockGenerator::onLmsValueReceivedAndWaiting(std::int32_t aEventId)
{
    if (aEventId != kToEnterRelativeCoordsWindow) {
        return kNotConsumed; // a second value and a window exit are dropped
    }
    myDistributor->notifyEnterRelativeCoordsWindow();
    FWK::changeState(&myStates->root, &myStates->relativeCoordsActive);
    return kConsumed;
}

// The value and the timeout share one way out: the distributor is notified and the relative leaf
// entered. The timeout only adds a warning, so a silent sensor delays the needle step but does not
// stop it.
std::int32_t CSwcClockGenerator::onWaitingForLmsValue(std::int32_t aEventId)
{
    if (aEventId == FwEvent::kTimeoutEventId) {
        // The cast is valid only because the event id was checked first. Timeouts with another id
        // are left unconsumed and do not end the wait.
        if (static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() != kClockLmsTimeoutId) {
            return kNotConsumed;
        }
        g_trace.line(TCSI::kTraceWarning, "Waiting for LMS-Value failed --> CSwcClockGenerator  State: "
                                          "EnterRelativeCoordsWindowAndWaitingForLmsValue");
    } else if (aEventId != kToValueFromLMSReceived) {
        return kNotConsumed;
    }
    myDistributor->notifyEnterRelativeCoordsWindow();
    FWK::changeState(&myStates->root, &myStates->relativeCoordsActive);
    return kConsumed;
}

std::int32_t CSwcClockGenerator::onRelativeCoordsActive(std::int32_t aEventId)
{
    switch (aEventId) {
    case kToEnterAbsoluteCoordsWindow:
        // The distributor is told before the change, so it has handled the exit when the entry
        // action of the absolute leaf notifies the controller.
        myDistributor->notifyEnterAbsoluteCoordsWindow();
        FWK::changeState(&myStates->root, &myStates->absoluteCoordsActive);
        return kConsumed;
    case kToEnterRelativeCoordsWindow:
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

// Window triggers are dropped here, yet the region is still updated. If silence began in the
// absolute leaf and the shaft has entered the window since, myRelativeRegion is true and sewing
// resumes in relativeCoordsActive.
std::int32_t CSwcClockGenerator::onSilent(std::int32_t aEventId)
{
    if (aEventId != kToExitSilentMode) {
        return kNotConsumed;
    }
    // Both calls come before the change, so the entry actions of working and of the leaf already
    // find the scenario updated and the tie-up stitches active.
    myDistributor->updateScenario(-1);
    myController->setTieUpStitchesActive(true);
    // Entering working runs its entry; the leaf is the region the shaft is in.
    FWK::changeState(&myStates->root, myRelativeRegion ? static_cast<FwState*>(&myStates->relativeCoordsActive)
                                                       : static_cast<FwState*>(&myStates->absoluteCoordsActive));
    return kConsumed;
}

void CSwcClockGenerator::enterWorking()
{
    myDistributor->enterWorking();
}

void CSwcClockGenerator::enterAbsoluteCoordsActive()
{
    clockInfo("CSwcClockGenerator::absoluteCoordsActiveEnter() -----> absolute >>>>>>>>>>>>>>>>");
    myController->setTestPin2(true); // the coordinates window was entered
    // Sits in the entry action, so the controller also hears of a start and of a return from
    // silence, where the distributor gets no window notification.
    myController->notifyEnterAbsoluteCoordsActive();
}

void CSwcClockGenerator::exitAbsoluteCoordsActive()
{
    clockInfo("CSwcClockGenerator::absoluteCoordsActiveExit() -----> absolute <<<<<<<<<<<<<<<<<");
}

void CSwcClockGenerator::enterRelativeCoordsActive()
{
    clockInfo("CSwcClockGenerator::relativeCoordsActiveEnter() -----> relative >>>>>>>>>>>>>>");
    myController->setTestPin2(true);
}

void CSwcClockGenerator::exitRelativeCoordsActive()
{
    clockInfo("CSwcClockGenerator::relativeCoordsActiveExit() -----> relative <<<<<<<<<<<<<<");
}

void CSwcClockGenerator::enterLmsValueReceivedAndWaiting()
{
    clockInfo("CSwcClockGenerator -----> LmsValueReceivedAndWaiting entered");
}

void CSwcClockGenerator::enterWaitingForLmsValue()
{
    clockInfo("CSwcClockGenerator -----> EnterRelativeCoordsWindowAndWaitingForLmsValue entered");
    getThread()->scheduleTimeout(kLmsValueTimeoutMs, kClockLmsTimeoutId, this);
}

// Runs however the wait ends, silent mode included. A timer left running would cut a later wait
// short: entry at 0 ms, value at 5 ms, next entry at 20 ms, and the old timer would fire at 30 ms,
// after 10 ms instead of 30, with the same id.
void CSwcClockGenerator::exitWaitingForLmsValue()
{
    getThread()->unscheduleTimeout(kClockLmsTimeoutId, this);
}

void CSwcClockGenerator::enterSilent()
{
    clockInfo(" =========> CSwcClockGenerator::silent entered");
}

void CSwcClockGenerator::exitSilent()
{
    clockInfo(" =========> CSwcClockGenerator::silent exited");
}

} // namespace SWC

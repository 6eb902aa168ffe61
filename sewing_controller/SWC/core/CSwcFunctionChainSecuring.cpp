/*
 * Runs the securing-stitch function chain as a statechart. A prime event arms it, a start event
 * opens the chain in the stitch processor, and three progress reports, taken in a fixed order,
 * lead through working and back to idle. The receive methods only trace, keep an argument where
 * one is needed and post an event; the state handlers do the work when the event is taken. Opening
 * remembers the securing setting it overwrites and the pattern it belongs to, and closing writes
 * that pair back. A start that arrives when the chain is not armed is handled by main as an error,
 * which closes the chain.
 */
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"

#include "framework/statecharts/FwStateMachine.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/SElementAddress.h"

#include <string>

namespace SWC {

namespace {

constexpr std::uint16_t kChainInsertSecuringStitches = 56;   // SEW_INSERT_SECURING_STITCHES
constexpr std::uint16_t kChainIsActive = 499;                // SEW_FUNCTION_CHAIN_IS_ACTIVE
// This id and the next are read from the last published parameters, whereas the two above are read
// from and written to the processor directly.
constexpr std::uint16_t kChainThreadCutterAfter = 297;       // SEW_THREAD_CUTTER_AFTER_SECURING_ACTIVE
constexpr std::uint16_t kChainPresserFootRaisingAfter = 298; // SEW_PRESSER_FOOT_RAISING_AFTER_SECURING_ACTIVE

using Chain = CSwcFunctionChainSecuring;
using ChainActions = FWK::CStateActions<Chain>;

// The last published value of the id as a bool; false when none was published.
bool chainPublishedFlag(std::uint16_t id)
{
    const PARI::ParameterConstPtr published = PARI::CMsgPARParameterChanged::getParameter(id);
    return swcparam::hasValue(published) && swcparam::valueOf(published)->isScalar() &&
           swcparam::valueOf(published)->getBool();
}

// Writes the flag into the control link at the pattern (the combination for -1).
void chainWriteFlag(USPI::IUniversalSewingProcessor& processor, std::uint16_t id, bool value, std::int32_t pattern)
{
    USPI::SElementAddress address;
    address.pattern = pattern;
    const PARI::ParameterConstPtr flag(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
    processor.setControlLinkValue(flag, &address, true, true, false, 2);
}

// Leaves the state (and its active sub-states); the caller enters the target afterwards, so that a
// transition's actions run between the exits and the entries.
void chainLeave(FwState* state)
{
    state->exitState();
    // The parent has to forget the state as well, or it would go on naming a state that has
    // already been exited.
    state->getParent()->changeSubState(nullptr);
}

} // namespace

class CSwcFunctionChainSecuring_ROOT : public FWK::CRootState {};

// Encloses the other states, so its handler sees what they leave unconsumed. That is how a start
// event in idle or in working ends up in onMain, while triggerPending consumes it first.
class CSwcFunctionChainSecuring_main : public FWK::COrState<Chain> {
public:
    CSwcFunctionChainSecuring_main(Chain* owner, FwState* parent)
        : COrState(owner, parent, ChainActions{&Chain::onMain})
    {
    }
};

class CSwcFunctionChainSecuring_idle : public FWK::CLeaf<Chain> {
public:
    CSwcFunctionChainSecuring_idle(Chain* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, ChainActions{&Chain::onIdle, &Chain::enterIdle, &Chain::exitIdle})
    {
    }
};

class CSwcFunctionChainSecuring_triggerPending : public FWK::CLeaf<Chain> {
public:
    CSwcFunctionChainSecuring_triggerPending(Chain* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root,
                ChainActions{&Chain::onTriggerPending, &Chain::enterTriggerPending, &Chain::exitTriggerPending})
    {
    }
};

// Groups the three phases of an open chain, so that a cancel is handled in one place whichever
// phase is active.
class CSwcFunctionChainSecuring_working : public FWK::COrState<Chain> {
public:
    CSwcFunctionChainSecuring_working(Chain* owner, FwState* parent)
        : COrState(owner, parent, ChainActions{&Chain::onWorking})
    {
    }
};

class CSwcFunctionChainSecuring_runningSWCPart : public FWK::CLeaf<Chain> {
public:
    CSwcFunctionChainSecuring_runningSWCPart(Chain* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, ChainActions{&Chain::onRunningSWCPart})
    {
    }
};

class CSwcFunctionChainSecuring_finishPending : public FWK::CLeaf<Chain> {
public:
    CSwcFunctionChainSecuring_finishPending(Chain* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, ChainActions{&Chain::onFinishPending})
    {
    }
};

class CSwcFunctionChainSecuring_stopPending : public FWK::CLeaf<Chain> {
public:
    CSwcFunctionChainSecuring_stopPending(Chain* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, ChainActions{&Chain::onStopPending})
    {
    }
};

CSwcFunctionChainSecuring::CSwcFunctionChainSecuring(ISewingController* aController, FwThread* aThread)
    : FwReactive(aThread), TCSI::CObservableReactive("CSwcFunctionChainSecuring"), myController(aController),
      myRoot(std::make_unique<CSwcFunctionChainSecuring_ROOT>())
{
    TCSI_ASSERT(aController != nullptr);
    // States are built from the outside in, because each one is given a raw pointer to its parent,
    // and the leaves one to the root as well.
    FwComponentState* root = myRoot.get();
    myMain = std::make_unique<CSwcFunctionChainSecuring_main>(this, root);
    myIdleState = std::make_unique<CSwcFunctionChainSecuring_idle>(this, myMain.get(), root);
    myTriggerPendingState = std::make_unique<CSwcFunctionChainSecuring_triggerPending>(this, myMain.get(), root);
    myWorking = std::make_unique<CSwcFunctionChainSecuring_working>(this, myMain.get());
    myRunningSWCPart = std::make_unique<CSwcFunctionChainSecuring_runningSWCPart>(this, myWorking.get(), root);
    myFinishPending = std::make_unique<CSwcFunctionChainSecuring_finishPending>(this, myWorking.get(), root);
    myStopPending = std::make_unique<CSwcFunctionChainSecuring_stopPending>(this, myWorking.get(), root);
    // Entering working without naming a phase starts at runningSWCPart; onTriggerPending relies on
    // this. Entering main likewise leads to idle, at the start and after an error.
    myWorking->setDefault(myRunningSWCPart.get());
    myMain->setDefault(myIdleState.get());
    myRoot->setDefault(myMain.get());
    setRootState(root);
    // Owned by its creator: a terminated statechart is not deleted by the framework.
    setDeleteOnTerminate(false);
}

CSwcFunctionChainSecuring::~CSwcFunctionChainSecuring()
{
    // The states are members and are destroyed before the base class destructor runs, so the base
    // must let go of the root first or it would keep a pointer to a destroyed state.
    setRootState(nullptr);
}

bool CSwcFunctionChainSecuring::startBehavior()
{
    const bool started = TCSI::CObservableReactive::startBehavior();
    if (!started) {
        g_trace.line(TCSI::kTraceFatalError, " CSwcFunctionChainSecuring::startBehavior() failed !!!");
    }
    return started;
}

std::int32_t CSwcFunctionChainSecuring::consumeEvent(FwEvent* aEvent)
{
    // Recorded before the event is dispatched, because a handler may post through myArming itself,
    // as onMain does with its cancel.
    myArming.taken(*aEvent);
    return FwReactive::consumeEvent(aEvent);
}

// ---- requests ------------------------------------------------------------------------------------

void CSwcFunctionChainSecuring::receiveEvSWCPrimeFunctionChain(std::int32_t aLedId)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   " /-/ CSwcFunctionChainSecuring::receiveEvSWCPrimeFunctionChain()");
    // Stored at once and not when the event is taken, so that the id is in place when exitIdle
    // switches the LED on.
    myLedId = aLedId;
    myArming.post<evSWCPrimeFunctionChain>(*this, aLedId);
}

void CSwcFunctionChainSecuring::receiveEvSwcStartFunctionChainSecuring(std::int32_t aIndex)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   " /-/ CSwcFunctionChainSecuring::receiveEvSwcStartFunctionChainSecuring()");
    // Needed again at the very end of the chain by rewindAfterSecuring, when the start event
    // itself is long gone.
    myStartIndex = aIndex;
    myArming.post<evSwcStartFunctionChainSecuring>(*this, aIndex);
}

void CSwcFunctionChainSecuring::receiveEvSwcCancelFunctionChainSecuring()
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   " /-/ CSwcFunctionChainSecuring::receiveEvSwcCancelFunctionChainSecuring()");
    myArming.post<evSwcCancelFunctionChainSecuring>(*this);
}

void CSwcFunctionChainSecuring::receiveEvSwcFunctionChainSecuringSWCPartFinished()
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   " /-/ CSwcFunctionChainSecuring::receiveEvSwcFunctionChainSecuringSWCPartFinished()");
    // The three progress reports carry no value and do not go through myArming. Each moves the
    // chain in one phase only: this one in runningSWCPart, the stop position in finishPending, the
    // machine stop in stopPending. In any other state it causes no transition.
    postSwcEventIfNoneExists<evSwcFunctionChainSecuringSWCPartFinished>(*this);
}

void CSwcFunctionChainSecuring::receiveEvSwcFunctionChainStopPositionReached()
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   " /-/ CSwcFunctionChainSecuring::receiveEvSwcFunctionChainStopPositionReached()");
    postSwcEventIfNoneExists<evSwcFunctionChainStopPositionReached>(*this);
}

void CSwcFunctionChainSecuring::receivEevSwcFunctionChainMachineStopped()
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   " /-/ CSwcFunctionChainSecuring::receivEevSwcFunctionChainMachineStopped()");
    postSwcEventIfNoneExists<evSwcFunctionChainMachineStopped>(*this);
}

void CSwcFunctionChainSecuring::closeFunctionChainIfInactive()
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return;
    }
    const PARI::ParameterConstPtr active = processor->getControlInput(kChainIsActive, -1, -1, -1);
    // Only a definite false closes the chain. A missing value or one that is not a scalar leaves
    // everything as it is. The statechart is not moved from here either way.
    if (swcparam::hasValue(active) && swcparam::valueOf(active)->isScalar() && !swcparam::valueOf(active)->getBool()) {
        closeFunctionChain();
    }
}

// ---- the chain's work ------------------------------------------------------------------------------

void CSwcFunctionChainSecuring::openFunctionChain(std::int32_t aIndex)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return;
    }
    myController->beginFunctionChain();
    // Only the sign of aIndex matters for the choice of pattern. With zero or more, or in single
    // pattern mode, the search starts at the current pattern.
    std::int32_t pattern = CSWCHelper::getPatternIndex();
    if (aIndex < 0 && !myController->isSinglePatternMode()) {
        // The combination's last pattern (see NOTE 1).
        std::int32_t patterns = 0;
        std::int32_t segments = 0;
        std::int32_t actions = 0;
        CSWCHelper::getElementCounts(patterns, segments, actions);
        pattern = patterns - 1;
    }
    // The nearest pattern at or before it that has securing stitches.
    while (processor->getControlInput(kChainInsertSecuringStitches, pattern, -1, -1).isNull()) {
        // With four patterns and a negative index the search starts at 3. If only pattern 1 has
        // the setting, 3 and 2 are passed over and it stops at 1. If even pattern 0 has none, the
        // index drops below zero and the combination, -1, is used instead.
        --pattern;
        if (pattern < 0) {
            g_trace.line(TCSI::kTraceWarning,
                         "CSwcFunctionChainSecuring::openFunctionChain()  --->  could not securing stitches - no "
                         "controlLink available on this pattern");
            pattern = -1;
            break;
        }
    }
    const PARI::ParameterConstPtr securing = processor->getControlInput(kChainInsertSecuringStitches, pattern, -1, -1);
    if (swcparam::hasValue(securing) && swcparam::valueOf(securing)->isScalar()) {
        // The old value and its pattern must be kept before the flag is overwritten with true;
        // they are the pair that closeFunctionChain writes back.
        mySavedSecuringValue = swcparam::valueOf(securing)->getBool();
        mySavedPatternIdx = pattern;
        chainWriteFlag(*processor, kChainInsertSecuringStitches, true, pattern);
    }
    // Set last, at the same pattern, so that the securing setting is already in place when the
    // chain is marked active.
    chainWriteFlag(*processor, kChainIsActive, true, pattern);
}

void CSwcFunctionChainSecuring::closeFunctionChain()
{
    // Comes before the processor check, so the controller learns of the end even when there is no
    // processor to write to.
    myController->endFunctionChain();
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return;
    }
    // Written back even when nothing was opened: the saved value of the last opening (see NOTE 2).
    chainWriteFlag(*processor, kChainInsertSecuringStitches, mySavedSecuringValue, mySavedPatternIdx);
    // Read back at the combination, whichever pattern was just written, so what gets published is
    // the processor's own value at that level. Nothing is published when it has none.
    const PARI::ParameterConstPtr securing = processor->getControlInput(kChainInsertSecuringStitches, -1, -1, -1);
    if (swcparam::hasValue(securing)) {
        myController->publishParameterChanged(securing);
    }
}

void CSwcFunctionChainSecuring::changeSystemModeAfterSecuring()
{
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    const bool cut = chainPublishedFlag(kChainThreadCutterAfter);
    const bool raise = chainPublishedFlag(kChainPresserFootRaisingAfter);
    // With neither option set no message is sent and the system mode stays as it is.
    if (!cut && !raise) {
        return;
    }
    // Both options have a combined sub-mode of their own, so one message is enough: cut and raise
    // together give kSubModeCutThreadAndRaisePresserFoot, cut alone kSubModeCutThread, raise alone
    // kSubModeRaisePresserFoot. The current run mode is passed on unchanged.
    const std::int32_t chosen =
        cut && raise ? kSubModeCutThreadAndRaisePresserFoot : (cut ? kSubModeCutThread : kSubModeRaisePresserFoot);
    CMsgMACChangeSystemModeSender::send(runMode, chosen);
}

void CSwcFunctionChainSecuring::rewindAfterSecuring()
{
    const bool combinationMode = !myController->isSinglePatternMode();
    // A start index of 2 rewinds to pattern 2 in either mode. An index of -1 rewinds to pattern 0
    // in single pattern mode and does not rewind at all in combination mode, where the securing
    // was done at the end of the combination.
    if (!(combinationMode && myStartIndex < 0)) {
        CSWCHelper::rewind(myStartIndex < 0 ? 0 : myStartIndex, -1, -1);
    }
    // Forced in each of these cases, also when no rewind took place.
    myController->forceProcessTrigger();
}

// ---- states ----------------------------------------------------------------------------------------

void CSwcFunctionChainSecuring::enterIdle()
{
    // Also runs when the statechart is first entered, before any prime request has supplied an LED
    // id.
    CMsgKICActivateLEDSender::send(myLedId, false);
    myIdle = true;
}

void CSwcFunctionChainSecuring::exitIdle()
{
    // The LED stays lit from arming until idle is entered again, through all phases of working.
    CMsgKICActivateLEDSender::send(myLedId, true);
    myIdle = false;
}

void CSwcFunctionChainSecuring::enterTriggerPending()
{
    myTriggerPending = true;
}

void CSwcFunctionChainSecuring::exitTriggerPending()
{
    myTriggerPending = false;
}

std::int32_t CSwcFunctionChainSecuring::onMain(std::int32_t eventId)
{
    if (eventId != evSwcStartFunctionChainSecuring::kId) {
        return kNotConsumed;
    }
    // A start while idle or running: main is left and entered again, so the chain ends in idle.
    chainLeave(myMain.get());
    std::string element;
    CSWCHelper::getCurrentElementText(element);
    g_trace.line(TCSI::kTraceError, "couldn't handle StartFunctionChainSecuring  ===> " + element);
    // This cancel is taken only after the handler has returned, and idle does not consume it. The
    // chain is therefore closed directly in the next step and does not wait for the event.
    receiveEvSwcCancelFunctionChainSecuring();
    closeFunctionChain();
    FWK::changeState(myRoot.get(), myMain.get());
    return kConsumed;
}

std::int32_t CSwcFunctionChainSecuring::onIdle(std::int32_t eventId)
{
    if (eventId != evSWCPrimeFunctionChain::kId) {
        return kNotConsumed;
    }
    // No action has to run between exit and entry here, so the state is changed directly, without
    // chainLeave.
    FWK::changeState(myRoot.get(), myTriggerPendingState.get());
    return kConsumed;
}

std::int32_t CSwcFunctionChainSecuring::onTriggerPending(std::int32_t eventId)
{
    switch (eventId) {
    case evSwcStartFunctionChainSecuring::kId: {
        // Taken from the event and not from myStartIndex, which a later request may already have
        // overwritten. The cast is valid because the case label has established the event's type.
        const std::int32_t index = static_cast<const evSwcStartFunctionChainSecuring*>(getCurrentEvent())->value;
        chainLeave(myTriggerPendingState.get());
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategorySlave,
                       "CSwcFunctionChainSecuring: transition 1  idle --> working");
        openFunctionChain(index);
        FWK::changeState(myRoot.get(), myWorking.get());
        return kConsumed;
    }
    case evSwcCancelFunctionChainSecuring::kId:
        chainLeave(myTriggerPendingState.get());
        closeFunctionChain();
        FWK::changeState(myRoot.get(), myIdleState.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CSwcFunctionChainSecuring::onWorking(std::int32_t eventId)
{
    if (eventId != evSwcCancelFunctionChainSecuring::kId) {
        return kNotConsumed;
    }
    // Leaves the active phase together with working. Unlike the regular end in onStopPending, a
    // cancel neither changes the system mode nor rewinds.
    chainLeave(myWorking.get());
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategorySlave, "CSwcFunctionChainSecuring: transition 3  working --> idle");
    closeFunctionChain();
    FWK::changeState(myRoot.get(), myIdleState.get());
    return kConsumed;
}

std::int32_t CSwcFunctionChainSecuring::onRunningSWCPart(std::int32_t eventId)
{
    if (eventId != evSwcFunctionChainSecuringSWCPartFinished::kId) {
        return kNotConsumed;
    }
    // Stays inside working, so a cancel remains possible while the next report is awaited.
    FWK::changeState(myRoot.get(), myFinishPending.get());
    return kConsumed;
}

std::int32_t CSwcFunctionChainSecuring::onFinishPending(std::int32_t eventId)
{
    if (eventId != evSwcFunctionChainStopPositionReached::kId) {
        return kNotConsumed;
    }
    FWK::changeState(myRoot.get(), myStopPending.get());
    return kConsumed;
}

std::int32_t CSwcFunctionChainSecuring::onStopPending(std::int32_t eventId)
{
    if (eventId != evSwcFunctionChainMachineStopped::kId) {
        return kNotConsumed;
    }
    chainLeave(myWorking.get());
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategorySlave, "CSwcFunctionChainSecuring: transition 2  working --> idle");
    // The order matters: the securing setting must be written back before the rewind, because
    // rewindAfterSecuring also forces the processor's trigger, and sewing on from there should see
    // the restored setting and not the chain's.
    changeSystemModeAfterSecuring();
    closeFunctionChain();
    rewindAfterSecuring();
    FWK::changeState(myRoot.get(), myIdleState.get());
    return kConsumed;
}

const char* CSwcFunctionChainSecuring::getActiveStateName() const
{
    const FwState* leaf = myRoot->getActiveLeaf();
    // main has no active sub-state while a transition's actions run after chainLeave, so a call
    // from within them gets "", just as before the start.
    if (!myRoot->isActive() || myMain->activeSubState() == nullptr) {
        return "";
    }
    if (leaf == myIdleState.get()) {
        return "idle";
    }
    if (leaf == myTriggerPendingState.get()) {
        return "triggerPending";
    }
    if (leaf == myRunningSWCPart.get()) {
        return "runningSWCPart";
    }
    if (leaf == myFinishPending.get()) {
        return "finishPending";
    }
    return leaf == myStopPending.get() ? "stopPending" : "";
}

} // namespace SWC

// NOTE 1: the last pattern index of the combination is its pattern count less one; the processor's
// element counts give the count.
//
// NOTE 2: two things are kept as they are on the machine. SEW_FUNCTION_CHAIN_IS_ACTIVE, set true
// when the chain opens, is not set back when it closes: the processor reports its own end of the
// securing part by setting it false. And a cancel while only armed closes the chain without having
// opened it, so the securing setting saved at the last opening is written back (false at the
// combination when the chain never opened).

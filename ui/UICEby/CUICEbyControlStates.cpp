/*
 * Runs the embroidery screen's state machine: it builds a tree of nested states, wires their
 * event, entry and exit actions, and carries out the transitions. An event goes to the active
 * leaf's handler first, and kNotConsumed lets the enclosing state try it, so shared reactions sit
 * on the parents. A transition has two halves: leaveFor runs the exit actions up to a common
 * ancestor, then enterFrom runs the entry actions down to the target. Handlers that have work to
 * do between the halves call them separately, the others use go or goHistory. The work itself is
 * done by the control c, its design and its hoop.
 */
#include "ui/UICEby/CUICEbyControlStates.h"

#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/MSBI/IMsg.h"
#include "persistence/PCC/CCatalogNode.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyControlModels.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/UICEbyEvents.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"

#include <utility>

namespace UICEby {

// Remembers the substate that was active at exit, so that a later goHistory can return to it. The
// substate is read before the base exit runs, which keeps the result independent of what that exit
// does to it. Exiting with no active substate leaves the earlier memory in place.
void CUICEbyControlStates::CHistoryOr::exitState()
{
    FwState* active = getSubState();
    Or::exitState();
    if (active != nullptr) {
        m_last = active;
    }
}

// Chooses the first page when createDesign is entered as a target or as a default, for example
// after evUICEbyStart. A transition that names a deeper state, such as go(editDesign), passes
// through enterState instead and skips this choice.
void CUICEbyControlStates::CCreateDesign::enterDefault()
{
    enterState();
    CUICEbyControlStates& states = *m_states;
    CUICEbyControl& c = states.c;
    // A design that is already loaded goes straight to editing, and the resume check below is not
    // made.
    if (!c.m_design->isEmpty()) {
        states.editDesign.enterDefault();
        return;
    }
    // When there is a stitch position to resume, editDesign is entered first and the posted
    // evUICEbyStitchOut is handled there. onEditDesign then moves on to stitchOut, provided the
    // design count is at least 1.
    if (c.loadResumeStitchIndex()) {
        c.post(new evUICEbyStitchOut, __LINE__);
        states.editDesign.enterDefault();
        return;
    }
    // The design choice is entered on the way down, so that leaving it for a deletion keeps
    // the page that Escape returns to.
    states.selectDesign.enterState();
    // enterDefault continues down to newDesignSelect, the default of newDesign. Entering
    // selectDesign by its own default would lead to the same page but would bypass the explicit
    // step above.
    states.newDesign.enterDefault();
}

// Builds the tree from parent pointers. Leaf states receive their parent and the root, composite
// states just their parent. Actions lists the event handler, then the entry action, then the exit
// action, and trailing ones may be left out. A null handler, as in apply, leaves events to the
// parent: evUICEbyOK in apply reaches onStitchSettings, which goes to editDesign. Several states
// share one action, so a change to enterRecalculation or enterFitCheck affects more than one place
// in the tree.
CUICEbyControlStates::CUICEbyControlStates(CUICEbyControl& control)
    : c(control), ebyControl(this, &root, Actions{&CUICEbyControlStates::onEbyControl}),
      uninitialized(this, &ebyControl, &root, Actions{&CUICEbyControlStates::onUninitialized}),
      initialized(this, &ebyControl, Actions{&CUICEbyControlStates::onInitialized}),
      waitingForStart(this, &initialized, &root, Actions{&CUICEbyControlStates::onWaitingForStart}),
      ebyActivated(this, &initialized, Actions{&CUICEbyControlStates::onEbyActivated}),
      stitchOut(this, &ebyActivated,
                Actions{&CUICEbyControlStates::onStitchOut, &CUICEbyControlStates::enterStitchOut}),
      detectingHoop(this, &stitchOut, &root,
                    Actions{&CUICEbyControlStates::onDetectingHoop, &CUICEbyControlStates::enterDetectingHoop,
                            &CUICEbyControlStates::exitDetectingHoop}),
      stitchOutNoHoopAttached(this, &stitchOut, &root,
                              Actions{&CUICEbyControlStates::onStitchOutNoHoopAttached,
                                      &CUICEbyControlStates::enterStitchOutNoHoopAttached,
                                      &CUICEbyControlStates::exitStitchOutNoHoopAttached}),
      stitchOutRecalculateStitches(this, &stitchOut, &root,
                                   Actions{&CUICEbyControlStates::onStitchOutRecalculateStitches,
                                           &CUICEbyControlStates::enterRecalculation,
                                           &CUICEbyControlStates::exitRecalculation}),
      stitchOutCheckDesignFitsIntoHoop(
          this, &stitchOut, &root,
          Actions{&CUICEbyControlStates::onStitchOutCheckDesignFitsIntoHoop, &CUICEbyControlStates::enterFitCheck}),
      readyToStitch(this, &stitchOut,
                    Actions{&CUICEbyControlStates::onReadyToStitch, &CUICEbyControlStates::enterReadyToStitch,
                            &CUICEbyControlStates::exitReadyToStitch}),
      readyToStitchThreadTension(
          this, &readyToStitch, &root,
          Actions{&CUICEbyControlStates::onReadyToStitchThreadTension, &CUICEbyControlStates::enterThreadTension}),
      threadingPosition(this, &readyToStitch, &root,
                        Actions{&CUICEbyControlStates::onThreadingPosition,
                                &CUICEbyControlStates::enterThreadingPosition,
                                &CUICEbyControlStates::exitThreadingPosition}),
      stitchRunning(this, &readyToStitch, Actions{&CUICEbyControlStates::onStitchRunning}),
      threadTension(this, &stitchRunning, &root,
                    Actions{&CUICEbyControlStates::onThreadTension, &CUICEbyControlStates::enterThreadTension}),
      running(this, &stitchRunning, &root,
              Actions{&CUICEbyControlStates::onRunning, &CUICEbyControlStates::enterRunning}),
      stitchIdle(this, &readyToStitch, Actions{&CUICEbyControlStates::onStitchIdle}),
      stitchStopped(this, &stitchIdle, &root,
                    Actions{&CUICEbyControlStates::onStitchStopped, &CUICEbyControlStates::enterStitchStopped,
                            &CUICEbyControlStates::exitStitchStopped}),
      skippingStitches(this, &stitchIdle, &root,
                       Actions{&CUICEbyControlStates::onSkippingStitches, &CUICEbyControlStates::enterSkippingStitches,
                               &CUICEbyControlStates::exitSkippingStitches}),
      readyToStart(this, &stitchIdle, &root,
                   Actions{&CUICEbyControlStates::onReadyToStart, &CUICEbyControlStates::enterReadyToStart,
                           &CUICEbyControlStates::exitReadyToStart}),
      nextStitchOutOfHoop(
          this, &stitchIdle, &root,
          Actions{&CUICEbyControlStates::onNextStitchOutOfHoop, &CUICEbyControlStates::enterNextStitchOutOfHoop}),
      layerFinished(this, &stitchIdle, &root,
                    Actions{&CUICEbyControlStates::onStopPage, &CUICEbyControlStates::enterLayerFinished}),
      beginSecured(this, &stitchIdle, &root,
                   Actions{&CUICEbyControlStates::onStopPage, &CUICEbyControlStates::enterBeginSecured}),
      endlessEmbroidery(
          this, &readyToStitch,
          Actions{&CUICEbyControlStates::onEndlessEmbroidery, &CUICEbyControlStates::enterEndlessEmbroidery}),
      borderEbyRefStart(this, &endlessEmbroidery, &root,
                        Actions{&CUICEbyControlStates::onBorderEbyRefStart,
                                &CUICEbyControlStates::enterBorderEbyRefStart,
                                &CUICEbyControlStates::exitBorderEbyRefStart}),
      borderEbyMoveFabric(
          this, &endlessEmbroidery, &root,
          Actions{&CUICEbyControlStates::onBorderEbyMoveFabric, &CUICEbyControlStates::enterBorderEbyMoveFabric}),
      designFinished(this, &readyToStitch, &root,
                     Actions{&CUICEbyControlStates::onDesignFinished, &CUICEbyControlStates::enterDesignFinished}),
      createDesign(this, &ebyActivated,
                   Actions{&CUICEbyControlStates::onCreateDesign, &CUICEbyControlStates::enterCreateDesign}),
      stitchSettings(this, &createDesign, Actions{&CUICEbyControlStates::onStitchSettings}),
      change(this, &stitchSettings, &root,
             Actions{&CUICEbyControlStates::onChange, &CUICEbyControlStates::enterChange}),
      apply(this, &stitchSettings, &root,
            Actions{nullptr, &CUICEbyControlStates::enterRecalculation, &CUICEbyControlStates::exitRecalculation}),
      selectDesign(this, &createDesign, Actions{&CUICEbyControlStates::onSelectDesign}),
      newDesign(this, &selectDesign, Actions{&CUICEbyControlStates::onNewDesign}),
      newDesignSelect(this, &newDesign, &root,
                      Actions{&CUICEbyControlStates::onNewDesignSelect, &CUICEbyControlStates::enterSelectPage}),
      newDesignFindByNumber(
          this, &newDesign, &root,
          Actions{&CUICEbyControlStates::onNewDesignFindByNumber, &CUICEbyControlStates::enterFindByNumberPage}),
      addDesign(this, &selectDesign, Actions{&CUICEbyControlStates::onAddDesign}),
      select(this, &addDesign, &root, Actions{&CUICEbyControlStates::onSelect, &CUICEbyControlStates::enterSelectPage}),
      findByNumber(this, &addDesign, &root,
                   Actions{&CUICEbyControlStates::onFindByNumber, &CUICEbyControlStates::enterFindByNumberPage}),
      saveDeleteDesign(this, &createDesign,
                       Actions{&CUICEbyControlStates::onSaveDeleteDesign, &CUICEbyControlStates::enterSaveDeleteDesign,
                               &CUICEbyControlStates::exitSaveDeleteDesign}),
      saving(this, &saveDeleteDesign, &root,
             Actions{&CUICEbyControlStates::onSaving, &CUICEbyControlStates::enterSaving,
                     &CUICEbyControlStates::exitSaving}),
      saveDesign(this, &saveDeleteDesign, &root,
                 Actions{&CUICEbyControlStates::onSaveDesign, &CUICEbyControlStates::enterSaveDesign}),
      recalculateStitches(this, &saveDeleteDesign, &root,
                          Actions{&CUICEbyControlStates::onRecalculateStitches,
                                  &CUICEbyControlStates::enterRecalculation, &CUICEbyControlStates::exitRecalculation}),
      deleteDesign(this, &saveDeleteDesign, &root,
                   Actions{&CUICEbyControlStates::onDeleteDesign, &CUICEbyControlStates::enterDeleteDesign}),
      endlessEbyFillHoop(this, &createDesign, Actions{&CUICEbyControlStates::onEndlessEbyFillHoop}),
      endlessEbyFillHoopRecalculateStitches(this, &endlessEbyFillHoop, &root,
                                            Actions{&CUICEbyControlStates::onEndlessEbyFillHoopRecalculateStitches,
                                                    &CUICEbyControlStates::enterRecalculation,
                                                    &CUICEbyControlStates::exitEndlessEbyFillHoopRecalculateStitches}),
      endlessPrepare(this, &endlessEbyFillHoop, &root,
                     Actions{&CUICEbyControlStates::onEndlessPrepare, &CUICEbyControlStates::enterEndlessPrepare}),
      editDesign(this, &createDesign, &root,
                 Actions{&CUICEbyControlStates::onEditDesign, &CUICEbyControlStates::enterEditDesign}),
      createDesignDeleteDesign(this, &createDesign, &root,
                               Actions{&CUICEbyControlStates::onCreateDesignDeleteDesign,
                                       &CUICEbyControlStates::enterCreateDesignDeleteDesign,
                                       &CUICEbyControlStates::exitSaveDeleteDesign}),
      checkDesignOutline(this, &createDesign, Actions{&CUICEbyControlStates::onCheckDesignOutline}),
      noHoopAttached(this, &checkDesignOutline, &root,
                     Actions{&CUICEbyControlStates::onNoHoopAttached, &CUICEbyControlStates::enterNoHoopAttached,
                             &CUICEbyControlStates::exitNoHoopAttached}),
      detectHoop(this, &checkDesignOutline, &root,
                 Actions{&CUICEbyControlStates::onDetectHoop, &CUICEbyControlStates::enterDetectHoop,
                         &CUICEbyControlStates::exitDetectHoop}),
      checkDesignPositions(
          this, &checkDesignOutline, &root,
          Actions{&CUICEbyControlStates::onCheckDesignPositions, &CUICEbyControlStates::enterCheckDesignPositions}),
      checkDesignFitsIntoHoop(
          this, &checkDesignOutline, &root,
          Actions{&CUICEbyControlStates::onCheckDesignFitsIntoHoop, &CUICEbyControlStates::enterFitCheck}),
      changeThreadBrand(
          this, &createDesign, &root,
          Actions{&CUICEbyControlStates::onChangeThreadBrand, &CUICEbyControlStates::enterChangeThreadBrand})
{
    // Sets the child that is entered when a transition stops at a composite state. From the root
    // the chain is ebyControl, then uninitialized. createDesign is left out on purpose of its own
    // entry: CCreateDesign::enterDefault selects the child at run time. A new composite state
    // needs a line here or a similar override.
    root.setDefault(&ebyControl);
    ebyControl.setDefault(&uninitialized);
    initialized.setDefault(&waitingForStart);
    ebyActivated.setDefault(&createDesign);
    stitchOut.setDefault(&detectingHoop);
    readyToStitch.setDefault(&stitchIdle);
    stitchRunning.setDefault(&running);
    stitchIdle.setDefault(&stitchStopped);
    endlessEmbroidery.setDefault(&borderEbyMoveFabric);
    stitchSettings.setDefault(&change);
    selectDesign.setDefault(&newDesign);
    newDesign.setDefault(&newDesignSelect);
    addDesign.setDefault(&select);
    saveDeleteDesign.setDefault(&recalculateStitches);
    endlessEbyFillHoop.setDefault(&endlessPrepare);
    checkDesignOutline.setDefault(&detectHoop);
}

// Maps an EState value to its state object by position, so this array must keep the same order as
// the enumeration.
FwState* CUICEbyControlStates::state(CUICEbyControl::EState which)
{
    FwState* const states[] = {&root,
                               &ebyControl,
                               &uninitialized,
                               &initialized,
                               &waitingForStart,
                               &ebyActivated,
                               &stitchOut,
                               &detectingHoop,
                               &stitchOutNoHoopAttached,
                               &stitchOutRecalculateStitches,
                               &stitchOutCheckDesignFitsIntoHoop,
                               &readyToStitch,
                               &readyToStitchThreadTension,
                               &threadingPosition,
                               &stitchRunning,
                               &threadTension,
                               &running,
                               &stitchIdle,
                               &stitchStopped,
                               &skippingStitches,
                               &readyToStart,
                               &nextStitchOutOfHoop,
                               &layerFinished,
                               &beginSecured,
                               &endlessEmbroidery,
                               &borderEbyRefStart,
                               &borderEbyMoveFabric,
                               &designFinished,
                               &createDesign,
                               &stitchSettings,
                               &change,
                               &apply,
                               &selectDesign,
                               &newDesign,
                               &newDesignSelect,
                               &newDesignFindByNumber,
                               &addDesign,
                               &select,
                               &findByNumber,
                               &saveDeleteDesign,
                               &saving,
                               &saveDesign,
                               &recalculateStitches,
                               &deleteDesign,
                               &endlessEbyFillHoop,
                               &endlessEbyFillHoopRecalculateStitches,
                               &endlessPrepare,
                               &editDesign,
                               &createDesignDeleteDesign,
                               &checkDesignOutline,
                               &noHoopAttached,
                               &detectHoop,
                               &checkDesignPositions,
                               &checkDesignFitsIntoHoop,
                               &changeThreadBrand};
    // Catches an entry that was added or dropped on one side. Two swapped entries have the same
    // count and would pass, so order has to be checked by hand.
    static_assert(sizeof(states) / sizeof(states[0]) == CUICEbyControl::kStateCount);
    // Values outside the range give a null pointer, which callers have to expect.
    return which >= 0 && which < CUICEbyControl::kStateCount ? states[which] : nullptr;
}

// ---- transitions ----

FwState* CUICEbyControlStates::leaveFor(FwState& target, FwState* leaveAt)
{
    FwState* common = nullptr;
    if (leaveAt != nullptr) {
        // Taking the parent of leaveAt makes leaveAt itself be exited and entered again.
        // go(skippingStitches, &stitchIdle) leaves and re-enters stitchIdle, while
        // go(skippingStitches) from inside stitchIdle would keep it active.
        common = leaveAt->getParent();
    } else {
        // Going down from the root along the target's ancestors, the first one whose active
        // substate is not the next ancestor; the target's parent when the chain holds.
        common = target.getParent() != nullptr ? target.getParent() : &target;
        // The walk does not stop at the first mismatch, so the outermost one decides. Example:
        // go(editDesign) while detectingHoop is active starts with createDesign as common;
        // ebyActivated has stitchOut active instead, so common becomes ebyActivated, and the
        // levels above match. For go(apply) from change there is no mismatch, so stitchSettings
        // stays active and just change is exited.
        for (FwState *child = target.getParent(), *up = common->getParent(); up != nullptr;
             child = up, up = up->getParent()) {
            if (up->activeSubState() != child) {
                common = up;
            }
        }
    }
    // Nothing is exited when the common state has no active substate. Otherwise the pointer is
    // cleared after the exit, so that the exited child does not still count as active while the
    // caller does its work.
    if (FwState* active = common->activeSubState()) {
        active->exitState();
        common->changeSubState(nullptr);
    }
    return common;
}

namespace {

// Enters the states between ancestor and state, outermost first: the recursion climbs to the
// ancestor before the first enterState call is made on the way back. The ancestor itself is
// already active and is not entered again. A null state ends the climb above the root.
void ebyCtlEnterDown(FwState* ancestor, FwState* state)
{
    if (state == nullptr || state == ancestor) {
        return;
    }
    ebyCtlEnterDown(ancestor, state->getParent());
    state->enterState();
}

} // namespace

// Second half of a transition. The states on the way down get a plain enterState, so their
// defaults are not followed; the target alone is entered by default or by history. common must be
// the value that leaveFor returned for the same target.
void CUICEbyControlStates::enterFrom(FwState* common, FwState& target, bool history)
{
    ebyCtlEnterDown(common, target.getParent());
    if (history) {
        target.enterState();
        target.enterHistory();
    } else {
        target.enterDefault();
    }
}

// Complete transition with no work between exit and entry. It returns kConsumed so that a handler
// can return the call directly. A target that is active already is exited and entered again, which
// repeats its actions.
std::int32_t CUICEbyControlStates::go(FwState& target, FwState* leaveAt)
{
    enterFrom(leaveFor(target, leaveAt), target);
    return FwReactive::kConsumed;
}

// Like go, but the target resumes the child it had when it was last left. Used for stitchIdle and
// selectDesign, which are interrupted by a side page and then continued.
std::int32_t CUICEbyControlStates::goHistory(FwState& target)
{
    enterFrom(leaveFor(target), target, true);
    return FwReactive::kConsumed;
}

// Gives the timer id of the current event, or 0 if the event is not a timeout. Handlers compare
// the result with their own id, so no timer may use the id 0.
std::int32_t CUICEbyControlStates::timeoutId(std::int32_t eventId) const
{
    if (eventId != FwEvent::kTimeoutEventId) {
        return 0;
    }
    // The cast relies on the event id check above: other event types do not have a timeout id to
    // read.
    return static_cast<FwTimeoutEvent*>(c.getCurrentEvent())->getTimeoutId();
}

// ---- the life cycle ----

std::int32_t CUICEbyControlStates::onEbyControl(std::int32_t id)
{
    if (id != evUICEbyTerminate::kId) {
        return FwReactive::kNotConsumed;
    }
    // Naming ebyControl as the state to leave exits the whole tree below the root. No enterFrom
    // follows, so no state is active when setReachedTerminate is called.
    leaveFor(ebyControl, &ebyControl);
    c.setReachedTerminate();
    return FwReactive::kConsumed;
}

std::int32_t CUICEbyControlStates::onUninitialized(std::int32_t id)
{
    if (id != evUICEbyInitialize::kId) {
        return FwReactive::kNotConsumed;
    }
    // onInitialize runs after uninitialized is left and before initialized is entered, so its work
    // is done by the time waitingForStart becomes active.
    FwState* common = leaveFor(initialized);
    c.onInitialize(current<evUICEbyInitialize>().getHandle());
    enterFrom(common, initialized);
    return FwReactive::kConsumed;
}

// Handles messages and shutdown for the whole initialized part of the tree. In uninitialized a
// dispatched message is not consumed, because that state lies outside this one.
std::int32_t CUICEbyControlStates::onInitialized(std::int32_t id)
{
    if (id == evUICEbyDispatchMsg::kId) {
        // takeMessage hands the message over to this handler, which must release it once after
        // accept has passed it to the control. A null result is skipped, and the event still
        // counts as consumed.
        if (const MSBI::IMsg* message = current<evUICEbyDispatchMsg>().takeMessage()) {
            message->accept(c);
            message->release();
        }
        return FwReactive::kConsumed;
    }
    if (id == evUICEbyDeInitialize::kId) {
        // Leaving first runs the exit actions of the active states, which cancel timers and stop a
        // recalculation, before onDeInitialize takes things down. The other order would run those
        // actions on a control that is already shut down.
        FwState* common = leaveFor(uninitialized);
        c.onDeInitialize(current<evUICEbyDeInitialize>().getHandle());
        enterFrom(common, uninitialized);
        return FwReactive::kConsumed;
    }
    return FwReactive::kNotConsumed;
}

std::int32_t CUICEbyControlStates::onWaitingForStart(std::int32_t id)
{
    if (id != evUICEbyStart::kId) {
        return FwReactive::kNotConsumed;
    }
    FwState* common = leaveFor(ebyActivated);
    // startThings must come before enterFrom, because entering ebyActivated by default reaches
    // CCreateDesign::enterDefault, which looks at the design and the resume position to choose the
    // first page.
    c.startThings();
    enterFrom(common, ebyActivated);
    return FwReactive::kConsumed;
}

// Changes the mode without a transition, so no entry or exit action runs and the active state
// stays as it is.
std::int32_t CUICEbyControlStates::onEbyActivated(std::int32_t id)
{
    if (id != evUICEbyMode::kId) {
        return FwReactive::kNotConsumed;
    }
    c.setMode(current<evUICEbyMode>().getMode());
    return FwReactive::kConsumed;
}

// ---- stitch-out ----

void CUICEbyControlStates::enterStitchOut()
{
    CUICEbyControl::CModelCalibrateAllowed::setCalibrateAllowed(false);
}

// Gives the stitch-out states a common way back to editing. They do not consume evUICEbyEditDesign
// themselves, so it arrives here whichever of them is active.
std::int32_t CUICEbyControlStates::onStitchOut(std::int32_t id)
{
    return id == evUICEbyEditDesign::kId ? go(editDesign) : FwReactive::kNotConsumed;
}

// Asks the hoop to report itself and starts a timer for the case that no answer comes.
void CUICEbyControlStates::enterDetectingHoop()
{
    c.setMode(CUICEbyControl::kModeDetectHoop);
    c.m_hoop->detectHoop();
    c.scheduleTimeout(CUICEbyControl::kDetectingHoopTimeoutId, CUICEbyControl::kDetectingHoopTimeoutMs);
}

void CUICEbyControlStates::exitDetectingHoop()
{
    // The timer is cancelled however the state is left, so that it cannot run on into a later
    // detection.
    c.cancelTimeout(CUICEbyControl::kDetectingHoopTimeoutId);
}

// Sorts the possible answers. An attached hoop continues the chain to the recalculation, a hoop
// that may not move returns to editing, and silence until the timeout shows the page for a missing
// hoop.
std::int32_t CUICEbyControlStates::onDetectingHoop(std::int32_t id)
{
    if (id == evUICEbyHoopMovingNotAllowed::kId) {
        return go(editDesign);
    }
    if (timeoutId(id) == CUICEbyControl::kDetectingHoopTimeoutId) {
        return go(stitchOutNoHoopAttached);
    }
    if (id == evUICEbyNoHoopAttached::kId) {
        FwState* common = leaveFor(stitchOutNoHoopAttached);
        // On an explicit report the missing hoop page is entered but left at once:
        // stitchOutNoHoopAttached does not consume the posted evUICEbyEditDesign, so onStitchOut
        // takes it to editDesign. After a timeout, in contrast, the page stays until its own timer
        // ends.
        c.post(new evUICEbyEditDesign, __LINE__);
        enterFrom(common, stitchOutNoHoopAttached);
        return FwReactive::kConsumed;
    }
    if (id == evUICEbyHoopAttached::kId) {
        return go(stitchOutRecalculateStitches);
    }
    return FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterStitchOutNoHoopAttached()
{
    c.setMode(CUICEbyControl::kModeNoHoopAttached);
    c.scheduleTimeout(CUICEbyControl::kStitchOutNoHoopTimeoutId, CUICEbyControl::kStitchOutNoHoopTimeoutMs);
}

void CUICEbyControlStates::exitStitchOutNoHoopAttached()
{
    c.cancelTimeout(CUICEbyControl::kStitchOutNoHoopTimeoutId);
}

// The page has no button of its own here; its timeout leads back to editing. Other events are left
// to onStitchOut.
std::int32_t CUICEbyControlStates::onStitchOutNoHoopAttached(std::int32_t id)
{
    if (timeoutId(id) == CUICEbyControl::kStitchOutNoHoopTimeoutId) {
        return go(editDesign);
    }
    return FwReactive::kNotConsumed;
}

// Shared by the stitch-out, stitch settings, saving and endless recalculation states. What happens
// afterwards is decided by the handler of the state that is active, not here.
void CUICEbyControlStates::enterRecalculation()
{
    c.startRecalculation();
}

// Stops the recalculation on exit, which covers both a finished run and one that was interrupted.
void CUICEbyControlStates::exitRecalculation()
{
    c.stopRecalculation();
}

std::int32_t CUICEbyControlStates::onStitchOutRecalculateStitches(std::int32_t id)
{
    // Escape goes on to the fit check just like evUICEbyOK. The exit action has stopped the
    // recalculation by then.
    if (id == evUICEbyOK::kId || id == evUICEbyEscape::kId) {
        return go(stitchOutCheckDesignFitsIntoHoop);
    }
    return FwReactive::kNotConsumed;
}

// Used before stitching and before checking the outline. Both states wait for evUICEbyOK to go on,
// and leave other results to their parents.
void CUICEbyControlStates::enterFitCheck()
{
    c.checkDesignFits();
}

std::int32_t CUICEbyControlStates::onStitchOutCheckDesignFitsIntoHoop(std::int32_t id)
{
    return id == evUICEbyOK::kId ? go(readyToStitch) : FwReactive::kNotConsumed;
}

// Runs when the stitching part is entered from outside. Changes between its substates, for example
// from stitchIdle to stitchRunning, keep readyToStitch active and do not prepare again.
// exitReadyToStitch is the counterpart.
void CUICEbyControlStates::enterReadyToStitch()
{
    c.prepareStitchOut();
}

void CUICEbyControlStates::exitReadyToStitch()
{
    c.leaveStitchOut();
}

// Takes progress reports for the running, stopped and side pages together, since the substates do
// not consume evUICEbyStitchingStatus. A late report after a stop is therefore still counted.
std::int32_t CUICEbyControlStates::onReadyToStitch(std::int32_t id)
{
    if (id != evUICEbyStitchingStatus::kId) {
        return FwReactive::kNotConsumed;
    }
    const auto& status = current<evUICEbyStitchingStatus>();
    c.updateStitchProgress(status.getStitchIndex(), status.getLayerTime(), status.getTotalTime());
    return FwReactive::kConsumed;
}

void CUICEbyControlStates::enterThreadTension()
{
    c.setMode(CUICEbyControl::kModeThreadTension);
}

// Thread tension opened while the machine is idle. If stitching starts meanwhile, the state
// changes to threadTension, which shows the same mode, so the page stays. Otherwise Escape returns
// to the idle page from which it was opened.
std::int32_t CUICEbyControlStates::onReadyToStitchThreadTension(std::int32_t id)
{
    if (id == evUICEbyStitchingStarted::kId) {
        return go(threadTension);
    }
    if (id == evUICEbyEscape::kId) {
        return goHistory(stitchIdle);
    }
    return FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterThreadingPosition()
{
    c.moveToThreadingPosition();
}

// The return is tied to the exit, not to Escape, so it also happens when editing is requested or
// the control is shut down from this page.
void CUICEbyControlStates::exitThreadingPosition()
{
    c.returnFromThreadingPosition();
}

std::int32_t CUICEbyControlStates::onThreadingPosition(std::int32_t id)
{
    // History matters here, because the threading position can be opened from several idle pages.
    // Coming from layerFinished, Escape leads back to layerFinished and not to the default
    // stitchStopped.
    return id == evUICEbyEscape::kId ? goHistory(stitchIdle) : FwReactive::kNotConsumed;
}

// Turns each reason for a stop into its page. It sits above running and threadTension, so a stop
// is also handled while the tension page is open.
std::int32_t CUICEbyControlStates::onStitchRunning(std::int32_t id)
{
    switch (id) {
    case evUICEbyThreadBreakage::kId:
        // After a thread breakage the user lands on the skip page, where the position can be moved
        // before stitching goes on.
        return go(skippingStitches);
    case evUICEbyStitchingStoppedByUser::kId:
        return go(stitchStopped);
    case evUICEbyStitchingStoppedBeginSecured::kId:
        return go(beginSecured);
    case evUICEbyStitchingStoppedLayerFinished::kId: {
        FwState* common = leaveFor(layerFinished);
        // Moves on to the following layer after stitchRunning is left and before the page is
        // entered, so the page already shows the new selection. With current index 2, layer 3 is
        // selected.
        c.m_design->selectStopLayer(c.m_design->getCurrentStopLayerIndex() + 1);
        enterFrom(common, layerFinished);
        return FwReactive::kConsumed;
    }
    case evUICEbyStitchingStoppedDesignFinished::kId:
        return go(designFinished);
    case evUICEbyStitchingStoppedNextStitchOutOfHoop::kId:
        return go(nextStitchOutOfHoop);
    default:
        return FwReactive::kNotConsumed;
    }
}

std::int32_t CUICEbyControlStates::onThreadTension(std::int32_t id)
{
    return id == evUICEbyEscape::kId ? go(running) : FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterRunning()
{
    // Resets the skip count so that stitching does not start with a count left over from the skip
    // page.
    c.setSkipStitchCount(0);
    c.setModeInDrawerView(CUICEbyControl::kModeRunning, 2);
}

std::int32_t CUICEbyControlStates::onRunning(std::int32_t id)
{
    return id == evUICEbyAdjustThreadTension::kId ? go(threadTension) : FwReactive::kNotConsumed;
}

// Reactions common to the idle pages. A page that consumes an event itself takes precedence:
// skippingStitches handles further evUICEbySkipStitches events and readyToStart handles Escape, so
// those do not arrive here.
std::int32_t CUICEbyControlStates::onStitchIdle(std::int32_t id)
{
    switch (id) {
    case evUICEbyAdjustThreadTension::kId:
        return go(readyToStitchThreadTension);
    case evUICEbyMoveHoopToThreadingPosition::kId:
        return go(threadingPosition);
    case evUICEbyEndlessEbyFillHoop::kId:
        return go(endlessEmbroidery);
    case evUICEbyStopLayerSelected::kId:
        // Stays in the current page; just the position follows the chosen layer. onDesignFinished
        // also relies on this case, by posting the event before it enters stitchIdle.
        c.goToSelectedStopLayer(current<evUICEbyStopLayerSelected>().getPrevious());
        return FwReactive::kConsumed;
    case evUICEbySkipStitches::kId:
        // This event opens the skip page and its count is not read. Later ones reach
        // onSkippingStitches, which moves by their count.
        return go(skippingStitches, &stitchIdle);
    case evUICEbyStitchingStarted::kId:
        return go(stitchRunning);
    case evUICEbyEscape::kId:
        return go(stitchStopped, &stitchIdle);
    default:
        return FwReactive::kNotConsumed;
    }
}

void CUICEbyControlStates::enterStitchStopped()
{
    c.setModeInDrawerView(CUICEbyControl::kModeStitchStopped, 5);
}

// Saves the position whenever the page is left, whether for stitching, a side page or editing.
void CUICEbyControlStates::exitStitchStopped()
{
    c.saveDesignSnapshotPosition();
}

std::int32_t CUICEbyControlStates::onStitchStopped(std::int32_t id)
{
    switch (id) {
    case evUICEbyRemoveBastingStitches::kId:
        c.resetStitchCounters();
        return FwReactive::kConsumed;
    case evUICEbyAddBastingStitches::kId:
        c.resetStitchOut(current<evUICEbyAddBastingStitches>().getFlag());
        return FwReactive::kConsumed;
    case evUICEbyOK::kId:
        return go(readyToStart);
    // Shows the page anew without a transition, so exitStitchStopped does not run and no snapshot
    // is saved.
    case evUICEbyStitchOut::kId:
        c.setMode(CUICEbyControl::kModeStitchStopped);
        c.m_design->setStopLayerMode(true);
        c.setDrawerViewMode(5);
        return FwReactive::kConsumed;
    case evUICEbyDesignChanged::kId:
        c.followCurrentStitch();
        return FwReactive::kConsumed;
    case evUICEbyResequenceColorLayers::kId:
        c.restartResequenced(current<evUICEbyResequenceColorLayers>().getFlag());
        return FwReactive::kConsumed;
    default:
        return FwReactive::kNotConsumed;
    }
}

void CUICEbyControlStates::enterSkippingStitches()
{
    c.setModeInDrawerView(CUICEbyControl::kModeSkippingStitches, 2);
}

// Clears the count on each way out, including a side page. Coming back by history therefore starts
// again from 0.
void CUICEbyControlStates::exitSkippingStitches()
{
    c.setSkipStitchCount(0);
}

std::int32_t CUICEbyControlStates::onSkippingStitches(std::int32_t id)
{
    switch (id) {
    case evUICEbyOK::kId:
        return go(readyToStart);
    case evUICEbyUndoSkipStitches::kId:
        c.undoSkip();
        return FwReactive::kConsumed;
    case evUICEbyNearestStitchSelected::kId:
        // The selection is an absolute stitch index, but moveBySkip takes a distance. With stitch
        // 1200 current and 1150 selected it receives -50, a move backwards.
        c.moveBySkip(current<evUICEbyNearestStitchSelected>().getSelected() - c.getCurrentStitchIndex());
        return FwReactive::kConsumed;
    case evUICEbySkipStitches::kId:
        c.moveBySkip(current<evUICEbySkipStitches>().getCount());
        return FwReactive::kConsumed;
    default:
        return FwReactive::kNotConsumed;
    }
}

// Opens a limited time in which stitching can be started. evUICEbyStitchingStarted is not consumed
// here and reaches onStitchIdle, which goes to stitchRunning; without it the timeout or Escape
// leads back to stitchStopped.
void CUICEbyControlStates::enterReadyToStart()
{
    c.setMode(CUICEbyControl::kModeReadyToStart);
    c.scheduleTimeout(CUICEbyControl::kReadyToStartTimeoutId, CUICEbyControl::kReadyToStartTimeoutMs);
}

void CUICEbyControlStates::exitReadyToStart()
{
    c.cancelTimeout(CUICEbyControl::kReadyToStartTimeoutId);
}

std::int32_t CUICEbyControlStates::onReadyToStart(std::int32_t id)
{
    if (timeoutId(id) == CUICEbyControl::kReadyToStartTimeoutId || id == evUICEbyEscape::kId) {
        return go(stitchStopped);
    }
    return FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterNextStitchOutOfHoop()
{
    // Forbids running first, since the next stitch cannot be reached with the hoop as it is.
    c.sendRunningIsAllowed(false);
    c.setModeInDrawerView(CUICEbyControl::kModeNextStitchOutOfHoop, 2);
}

std::int32_t CUICEbyControlStates::onNextStitchOutOfHoop(std::int32_t id)
{
    if (id != evUICEbyOK::kId) {
        return FwReactive::kNotConsumed;
    }
    FwState* common = leaveFor(stitchStopped);
    // The position is moved before stitchStopped is entered, so the stopped page opens at the
    // stitch where work will continue.
    c.continueAtNextStitchInHoop();
    enterFrom(common, stitchStopped);
    return FwReactive::kConsumed;
}

void CUICEbyControlStates::enterLayerFinished()
{
    // While the design is being edited the page is skipped. No mode is set, and the posted Escape
    // passes onStopPage unconsumed to onStitchIdle, which goes to stitchStopped.
    if (CUICEbyCombinedDesign::s_designEditing) {
        c.post(new evUICEbyEscape, __LINE__);
        return;
    }
    c.setModeInDrawerView(CUICEbyControl::kModeLayerFinished, 2);
}

void CUICEbyControlStates::enterBeginSecured()
{
    c.setModeInDrawerView(CUICEbyControl::kModeBeginSecured, 2);
}

// Shared by layerFinished and beginSecured, which differ in the mode they show but continue in the
// same way. Escape is left to onStitchIdle.
std::int32_t CUICEbyControlStates::onStopPage(std::int32_t id)
{
    return id == evUICEbyOK::kId ? go(readyToStart) : FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterEndlessEmbroidery()
{
    c.sendRunningIsAllowed(false);
}

// evUICEbyEndlessEbyFillHoop works as a switch: stitchIdle and designFinished enter the endless
// part with it, and here it leaves again. Running was forbidden on entry, so it has to be allowed
// before stitchIdle is entered. The target is entered by default, not by history, which gives
// stitchStopped.
std::int32_t CUICEbyControlStates::onEndlessEmbroidery(std::int32_t id)
{
    if (id != evUICEbyEndlessEbyFillHoop::kId) {
        return FwReactive::kNotConsumed;
    }
    FwState* common = leaveFor(stitchIdle);
    c.sendRunningIsAllowed(true);
    enterFrom(common, stitchIdle);
    return FwReactive::kConsumed;
}

void CUICEbyControlStates::enterBorderEbyRefStart()
{
    c.enterBorderRefStart();
}

void CUICEbyControlStates::exitBorderEbyRefStart()
{
    c.leaveBorderRefStart();
}

std::int32_t CUICEbyControlStates::onBorderEbyRefStart(std::int32_t id)
{
    if (id == evUICEbyDesignChanged::kId) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        // The design fills in x and y, and the hoop then follows the reference end point as the
        // design is shifted. The zeros are just start values.
        c.m_design->getBorderRefEndPoint(x, y);
        c.m_hoop->moveHoopTo(x, y);
        return FwReactive::kConsumed;
    }
    if (id == evUICEbyEscape::kId) {
        return go(borderEbyMoveFabric);
    }
    return FwReactive::kNotConsumed;
}

// First step of the endless part and also the place where Escape from the reference start returns,
// so the hoop position, the selection and the layer mode are set again on each entry.
void CUICEbyControlStates::enterBorderEbyMoveFabric()
{
    c.m_hoop->moveToDefinedPosition();
    c.setMode(CUICEbyControl::kModeBorderMoveFabric);
    c.setDrawerViewMode(0);
    c.m_design->selectDesign(-1);
    c.m_design->setStopLayerMode(false);
}

std::int32_t CUICEbyControlStates::onBorderEbyMoveFabric(std::int32_t id)
{
    return id == evUICEbyOK::kId ? go(borderEbyRefStart) : FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterDesignFinished()
{
    c.enterDesignFinished();
}

std::int32_t CUICEbyControlStates::onDesignFinished(std::int32_t id)
{
    if (id == evUICEbyEndlessEbyFillHoop::kId) {
        return go(endlessEmbroidery);
    }
    if (id == evUICEbyEscape::kId) {
        FwState* common = leaveFor(stitchIdle);
        // Posted before stitchIdle is entered but meant for it: stitchStopped does not consume the
        // event, so onStitchIdle handles it through goToSelectedStopLayer. Posting it while
        // designFinished stayed active would leave it without a handler.
        c.post(new evUICEbyStopLayerSelected(0, 0), __LINE__);
        c.m_design->setStopLayerMode(true);
        c.sendRunningIsAllowed(true);
        enterFrom(common, stitchIdle);
        return FwReactive::kConsumed;
    }
    return FwReactive::kNotConsumed;
}

// ---- design creation ----

void CUICEbyControlStates::enterCreateDesign()
{
    CUICEbyControl::CModelCalibrateAllowed::setCalibrateAllowed(true);
}

std::int32_t CUICEbyControlStates::onCreateDesign(std::int32_t id)
{
    if (id != evUICEbySelectTestDesign::kId) {
        return FwReactive::kNotConsumed;
    }
    // createDesign itself is left and entered again, whichever design page was open. The exit
    // actions, which can clear the catalog filter, are done before the test folder is opened and
    // cannot disturb it. The pages are entered down to newDesignSelect without the choice in
    // CCreateDesign::enterDefault.
    FwState* common = leaveFor(newDesign, &createDesign);
    c.openTestDesignFolder();
    enterFrom(common, newDesign);
    return FwReactive::kConsumed;
}

// Ends the settings from both substates. In change, evUICEbyOK is consumed earlier and starts the
// recalculation in apply, so just Escape arrives from there; in apply both events arrive and
// finish it.
std::int32_t CUICEbyControlStates::onStitchSettings(std::int32_t id)
{
    if (id == evUICEbyOK::kId || id == evUICEbyEscape::kId) {
        return go(editDesign);
    }
    return FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterChange()
{
    c.setMode(CUICEbyControl::kModeStitchSettings);
}

std::int32_t CUICEbyControlStates::onChange(std::int32_t id)
{
    return id == evUICEbyOK::kId ? go(apply) : FwReactive::kNotConsumed;
}

std::int32_t CUICEbyControlStates::onSelectDesign(std::int32_t id)
{
    if (id == evUICEbyDeleteDesign::kId) {
        // Leaving selectDesign records whether newDesign or addDesign was open, which is where
        // Escape on the delete page returns.
        return go(createDesignDeleteDesign);
    }
    if (id == evUICEbyEditDesign::kId) {
        return go(editDesign);
    }
    return FwReactive::kNotConsumed;
}

std::int32_t CUICEbyControlStates::onNewDesign(std::int32_t id)
{
    if (id == evUICEbyLoadDesign::kId) {
        const auto& load = current<evUICEbyLoadDesign>();
        FwState* common = leaveFor(editDesign);
        // The loading mode is visible just during the load: entering editDesign afterwards sets
        // kModeEditDesign. Loading before enterFrom also means that the hoop move on entry uses
        // the new design.
        c.setMode(CUICEbyControl::kModeLoading);
        c.loadNewDesign(load.getReader(), load.getEntry());
        enterFrom(common, editDesign);
        return FwReactive::kConsumed;
    }
    if (id == evUICEbySelectCatalogEntry::kId) {
        // Opens the entry within the catalog and keeps the current page. The load itself arrives
        // as a separate evUICEbyLoadDesign.
        c.openSelectedEntry(current<evUICEbySelectCatalogEntry>().getEntry());
        return FwReactive::kConsumed;
    }
    return FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterSelectPage()
{
    c.setMode(CUICEbyControl::kModeSelect);
}

void CUICEbyControlStates::enterFindByNumberPage()
{
    c.setMode(CUICEbyControl::kModeFindByNumber);
}

std::int32_t CUICEbyControlStates::onNewDesignSelect(std::int32_t id)
{
    if (id == evUICEbySelectDesignByNumber::kId) {
        return go(newDesignFindByNumber);
    }
    if (id == evUICEbyEscape::kId) {
        FwState* common = leaveFor(editDesign);
        // Leaving the selection without a design would open the editor with no hoop chosen, so a
        // hoop is selected first. An existing design or an earlier hoop choice is left untouched.
        // This comes before enterFrom because entering editDesign moves the hoop.
        if (c.m_design->isEmpty() && !c.m_hoop->hasSelectedHoop()) {
            c.m_hoop->selectHoop(2, false);
        }
        enterFrom(common, editDesign);
        return FwReactive::kConsumed;
    }
    return FwReactive::kNotConsumed;
}

std::int32_t CUICEbyControlStates::onNewDesignFindByNumber(std::int32_t id)
{
    return id == evUICEbyEscape::kId ? go(newDesignSelect) : FwReactive::kNotConsumed;
}

// Same course as onNewDesign, but the loaded design goes through addDesignFromReader, not
// loadNewDesign. The two branches share the page entry actions, so what sets them apart is which
// parent is active.
std::int32_t CUICEbyControlStates::onAddDesign(std::int32_t id)
{
    if (id == evUICEbyLoadDesign::kId) {
        const auto& load = current<evUICEbyLoadDesign>();
        FwState* common = leaveFor(editDesign);
        c.setMode(CUICEbyControl::kModeLoading);
        c.addDesignFromReader(load.getReader(), load.getEntry());
        enterFrom(common, editDesign);
        return FwReactive::kConsumed;
    }
    if (id == evUICEbySelectCatalogEntry::kId) {
        c.openSelectedEntry(current<evUICEbySelectCatalogEntry>().getEntry());
        return FwReactive::kConsumed;
    }
    return FwReactive::kNotConsumed;
}

std::int32_t CUICEbyControlStates::onSelect(std::int32_t id)
{
    if (id == evUICEbySelectDesignByNumber::kId) {
        return go(findByNumber);
    }
    if (id == evUICEbyEscape::kId) {
        return go(editDesign);
    }
    return FwReactive::kNotConsumed;
}

std::int32_t CUICEbyControlStates::onFindByNumber(std::int32_t id)
{
    return id == evUICEbyEscape::kId ? go(select) : FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterSaveDeleteDesign()
{
    c.prepareSaveDeleteFolder();
}

// Clears the filter on exit. createDesignDeleteDesign uses this action too, although it lies
// outside saveDeleteDesign.
void CUICEbyControlStates::exitSaveDeleteDesign()
{
    c.clearCatalogFilter();
}

// Fallback for the save and delete pages. Substates change part of it: saving keeps Escape and
// errors to itself, and deleteDesign turns Escape into a return to saveDesign.
std::int32_t CUICEbyControlStates::onSaveDeleteDesign(std::int32_t id)
{
    switch (id) {
    case evUICEbyError::kId:
    case evUICEbyEditDesign::kId:
    case evUICEbyEscape::kId:
        return go(editDesign);
    case evUICEbyWriteDesign::kId: {
        // The writer is copied out of the event before the states are left. When this comes from
        // saving, endSaving and the clearing of the filter have run before the design is written.
        const SDDI::DeviceCatalogWriterPtr writer = current<evUICEbyWriteDesign>().getWriter();
        FwState* common = leaveFor(editDesign);
        c.writeDesignToEntry(writer);
        enterFrom(common, editDesign);
        return FwReactive::kConsumed;
    }
    default:
        return FwReactive::kNotConsumed;
    }
}

void CUICEbyControlStates::enterSaving()
{
    c.beginSaving();
}

void CUICEbyControlStates::exitSaving()
{
    c.endSaving();
}

// Waits for the result of a save. A failure or timeout returns to saveDesign for another try. A
// new name creates the entry and the state remains, until evUICEbyWriteDesign reaches
// onSaveDeleteDesign, which writes the design and goes to editDesign.
std::int32_t CUICEbyControlStates::onSaving(std::int32_t id)
{
    if (id == evUICEbyError::kId) {
        return go(saveDesign);
    }
    if (timeoutId(id) == CUICEbyControl::kSavingTimeoutId) {
        FwState* common = leaveFor(saveDesign);
        c.onSaveTimeout();
        enterFrom(common, saveDesign);
        return FwReactive::kConsumed;
    }
    if (id == evUICEbyUniqueEntryName::kId) {
        c.createSavedEntry(current<evUICEbyUniqueEntryName>().getName());
        return FwReactive::kConsumed;
    }
    // Swallowed on purpose of the running save: unconsumed, it would reach onSaveDeleteDesign and
    // leave for editDesign in the middle of saving.
    if (id == evUICEbyEscape::kId) {
        return FwReactive::kConsumed;
    }
    return FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterSaveDesign()
{
    c.setMode(CUICEbyControl::kModeSaveDesign);
}

std::int32_t CUICEbyControlStates::onSaveDesign(std::int32_t id)
{
    if (id == evUICEbySelectCatalogEntry::kId) {
        const PCC::CatalogNodePtr entry = current<evUICEbySelectCatalogEntry>().getEntry();
        FwState* common = leaveFor(saving);
        // overwriteEntry runs before saving is entered, hence before beginSaving. The branch for a
        // new entry below keeps the same order with saveAsNewEntry.
        c.overwriteEntry(entry);
        enterFrom(common, saving);
        return FwReactive::kConsumed;
    }
    if (id == evUICEbySaveDesign::kId) {
        FwState* common = leaveFor(saving);
        c.saveAsNewEntry();
        enterFrom(common, saving);
        return FwReactive::kConsumed;
    }
    if (id == evUICEbyDeleteDesign::kId) {
        return go(deleteDesign);
    }
    return FwReactive::kNotConsumed;
}

std::int32_t CUICEbyControlStates::onRecalculateStitches(std::int32_t id)
{
    return id == evUICEbyOK::kId ? go(saveDesign) : FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterDeleteDesign()
{
    // The catalog can be missing, in which case just the mode is set.
    if (UICUtil::CUIStorageDeviceCatalog* catalog = c.getCatalog()) {
        catalog->setValue(-1.0F);
    }
    c.setMode(CUICEbyControl::kModeDeleteDesign);
}

// Deleting an entry keeps the page open, so several can be deleted in a row. Escape leads to
// saveDesign even if the page was opened from editDesign.
std::int32_t CUICEbyControlStates::onDeleteDesign(std::int32_t id)
{
    if (id == evUICEbySelectCatalogEntry::kId) {
        c.deleteSelectedEntry(current<evUICEbySelectCatalogEntry>().getEntry());
        return FwReactive::kConsumed;
    }
    if (id == evUICEbyEscape::kId) {
        return go(saveDesign);
    }
    return FwReactive::kNotConsumed;
}

std::int32_t CUICEbyControlStates::onEndlessEbyFillHoop(std::int32_t id)
{
    return id == evUICEbyEscape::kId ? go(editDesign) : FwReactive::kNotConsumed;
}

// The markers are added after the recalculation has been stopped, on each exit of the state, so
// Escape during the recalculation adds them as well.
void CUICEbyControlStates::exitEndlessEbyFillHoopRecalculateStitches()
{
    c.stopRecalculation();
    c.addEndlessMarkers();
}

std::int32_t CUICEbyControlStates::onEndlessEbyFillHoopRecalculateStitches(std::int32_t id)
{
    return id == evUICEbyOK::kId ? go(editDesign) : FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterEndlessPrepare()
{
    c.setMode(CUICEbyControl::kModeEndlessPrepare);
}

// Confirms the preparation and starts the recalculation; Escape is left to onEndlessEbyFillHoop
// and returns to editing without either step.
std::int32_t CUICEbyControlStates::onEndlessPrepare(std::int32_t id)
{
    return id == evUICEbyOK::kId ? go(endlessEbyFillHoopRecalculateStitches) : FwReactive::kNotConsumed;
}

// The place where the design pages come back together. Each entry moves the hoop to the selected
// design, so handlers must finish loading or selecting before they call enterFrom.
void CUICEbyControlStates::enterEditDesign()
{
    c.moveHoopToSelectedDesign();
    c.setDrawerViewMode(0);
    c.setMode(CUICEbyControl::kModeEditDesign);
}

// Starts the other activities from the editor. Targets that are composite states open at their
// default: saving begins with recalculateStitches, the outline check with detectHoop, stitching
// with detectingHoop.
std::int32_t CUICEbyControlStates::onEditDesign(std::int32_t id)
{
    switch (id) {
    case evUICEbyLoadDesign::kId: {
        const auto& load = current<evUICEbyLoadDesign>();
        // Loads in place. The state is not entered again, so enterEditDesign does not run for this
        // event.
        c.loadNewDesign(load.getReader(), load.getEntry());
        return FwReactive::kConsumed;
    }
    case evUICEbyChangeThreadBrand::kId:
        return go(changeThreadBrand);
    case evUICEbyCheckDesignOutline::kId:
        return go(checkDesignOutline);
    case evUICEbyEndlessEbyFillHoop::kId:
        return go(endlessEbyFillHoop);
    case evUICEbyStitchOut::kId:
        // With no design there is nothing to stitch. The enclosing states do not handle this event
        // either, so it has no effect.
        if (c.m_design->getDesignCount() < 1) {
            return FwReactive::kNotConsumed;
        }
        return go(stitchOut);
    case evUICEbyAddDesign::kId: {
        FwState* common = leaveFor(addDesign);
        // The folder is opened between exit and entry, so the selection page is entered with the
        // user's designs already open. evUICEbyNewDesign does the same.
        c.openUserDesignFolder();
        enterFrom(common, addDesign);
        return FwReactive::kConsumed;
    }
    case evUICEbySaveDesign::kId:
        return go(saveDeleteDesign);
    case evUICEbyDeleteDesign::kId:
        // Goes directly to the delete page. saveDeleteDesign is passed through with enterState,
        // which prepares its folder but skips its default, the recalculation.
        return go(deleteDesign);
    case evUICEbyDesignChanged::kId:
        c.moveHoopToSelectedDesign();
        return FwReactive::kConsumed;
    case evUICEbyChangeStitchSettings::kId:
        return go(stitchSettings);
    case evUICEbyEditDesign::kId:
        // Restores view and mode while the state stays active. Unlike a new entry, this does not
        // move the hoop.
        c.setDrawerViewMode(0);
        c.setMode(CUICEbyControl::kModeEditDesign);
        return FwReactive::kConsumed;
    case evUICEbyHoopPosChanged::kId:
        // Consumed without action, so that a hoop movement during editing goes no further up.
        return FwReactive::kConsumed;
    case evUICEbyNewDesign::kId: {
        FwState* common = leaveFor(newDesign);
        c.openUserDesignFolder();
        enterFrom(common, newDesign);
        return FwReactive::kConsumed;
    }
    default:
        return FwReactive::kNotConsumed;
    }
}

void CUICEbyControlStates::enterCreateDesignDeleteDesign()
{
    c.prepareDeleteFolder();
}

std::int32_t CUICEbyControlStates::onCreateDesignDeleteDesign(std::int32_t id)
{
    switch (id) {
    case evUICEbySelectCatalogEntry::kId:
        c.deleteSelectedEntry(current<evUICEbySelectCatalogEntry>().getEntry());
        return FwReactive::kConsumed;
    case evUICEbyEditDesign::kId:
        return go(editDesign);
    case evUICEbyEscape::kId:
        // Returns to the branch from which the deletion was opened, so a user who was adding a
        // design does not end up in the pages for a new one.
        return goHistory(selectDesign);
    default:
        return FwReactive::kNotConsumed;
    }
}

// Serves the whole outline check: a changed design makes the hoop follow to a nearby reference
// point, and evUICEbyEditDesign ends the check from each of its steps.
std::int32_t CUICEbyControlStates::onCheckDesignOutline(std::int32_t id)
{
    if (id == evUICEbyDesignChanged::kId) {
        c.moveToNearestReferencePoint();
        return FwReactive::kConsumed;
    }
    if (id == evUICEbyEditDesign::kId) {
        return go(editDesign);
    }
    return FwReactive::kNotConsumed;
}

// Shows the same mode as stitchOutNoHoopAttached but uses a timer id of its own, because it
// belongs to the outline check.
void CUICEbyControlStates::enterNoHoopAttached()
{
    c.setMode(CUICEbyControl::kModeNoHoopAttached);
    c.scheduleTimeout(CUICEbyControl::kNoHoopTimeoutId, CUICEbyControl::kNoHoopTimeoutMs);
}

void CUICEbyControlStates::exitNoHoopAttached()
{
    c.cancelTimeout(CUICEbyControl::kNoHoopTimeoutId);
}

std::int32_t CUICEbyControlStates::onNoHoopAttached(std::int32_t id)
{
    return timeoutId(id) == CUICEbyControl::kNoHoopTimeoutId ? go(editDesign) : FwReactive::kNotConsumed;
}

// Sends the detection request directly, where enterDetectingHoop goes through the hoop model. The
// answers come back as the same events.
void CUICEbyControlStates::enterDetectHoop()
{
    c.setMode(CUICEbyControl::kModeDetectHoop);
    c.EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopSender::send();
    c.scheduleTimeout(CUICEbyControl::kDetectHoopTimeoutId, CUICEbyControl::kDetectHoopTimeoutMs);
}

void CUICEbyControlStates::exitDetectHoop()
{
    c.cancelTimeout(CUICEbyControl::kDetectHoopTimeoutId);
}

// Unlike stitch-out, an explicit evUICEbyNoHoopAttached goes straight back to editing; the page
// for a missing hoop is shown after a timeout. An attached hoop leads on to the fit check.
std::int32_t CUICEbyControlStates::onDetectHoop(std::int32_t id)
{
    if (id == evUICEbyHoopMovingNotAllowed::kId || id == evUICEbyNoHoopAttached::kId) {
        return go(editDesign);
    }
    if (timeoutId(id) == CUICEbyControl::kDetectHoopTimeoutId) {
        return go(noHoopAttached);
    }
    if (id == evUICEbyHoopAttached::kId) {
        return go(checkDesignFitsIntoHoop);
    }
    return FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterCheckDesignPositions()
{
    c.m_design->setStopLayerMode(false);
    // Starts at point 0, the one that evUICEbyCheckDesignTopLeft selects below.
    c.moveToReferencePoint(0);
    c.setDrawerViewMode(0);
    c.setMode(CUICEbyControl::kModeCheckDesignPositions);
}

// Moves the hoop between the reference points without leaving the state. The numbering is 0 top
// left, 1 top right, 2 bottom left, 3 bottom right and 4 centre, and it must match what
// moveToReferencePoint expects.
std::int32_t CUICEbyControlStates::onCheckDesignPositions(std::int32_t id)
{
    switch (id) {
    case evUICEbyCheckDesignTopRight::kId:
        c.moveToReferencePoint(1);
        return FwReactive::kConsumed;
    case evUICEbyCheckDesignCenter::kId:
        c.moveToReferencePoint(4);
        return FwReactive::kConsumed;
    case evUICEbyCheckDesignBottomLeft::kId:
        c.moveToReferencePoint(2);
        return FwReactive::kConsumed;
    case evUICEbyCheckDesignTopLeft::kId:
        c.moveToReferencePoint(0);
        return FwReactive::kConsumed;
    case evUICEbyCheckDesignBottomRight::kId:
        c.moveToReferencePoint(3);
        return FwReactive::kConsumed;
    default:
        return FwReactive::kNotConsumed;
    }
}

// The positions can be checked just after the fit check reports evUICEbyOK. Otherwise the state
// waits, and evUICEbyEditDesign ends it through onCheckDesignOutline.
std::int32_t CUICEbyControlStates::onCheckDesignFitsIntoHoop(std::int32_t id)
{
    return id == evUICEbyOK::kId ? go(checkDesignPositions) : FwReactive::kNotConsumed;
}

void CUICEbyControlStates::enterChangeThreadBrand()
{
    c.setMode(CUICEbyControl::kModeChangeThreadBrand);
}

// Escape is the way back to the editor from here; entering editDesign then sets its mode and view
// again.
std::int32_t CUICEbyControlStates::onChangeThreadBrand(std::int32_t id)
{
    return id == evUICEbyEscape::kId ? go(editDesign) : FwReactive::kNotConsumed;
}

} // namespace UICEby

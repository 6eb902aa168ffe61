/*
 * Implements the life cycle of a UI object as posted events and a table of nine owned states. A
 * public step such as initialize records the request, makes a token that reports back to this
 * object and posts an event; a state then takes the event and calls the virtual step method. When
 * the token completes, the callback posts a confirmation event, which moves the statechart on. The
 * children are reached through the thing container, and they are started on the thread only after
 * the object's own statechart.
 */
#include "ui/UICI/IUIReactive.h"

#include "framework/statecharts/FwStateMachine.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICI/IUIReactiveStates.h"
#include "ui/UICI/UICIEvents.h"
#include "ui/UICI/UICITrace.h"

namespace UICI {

IUIReactive::IUIReactive(FwThread* thread) : FwReactive()
{
    setThread(thread, false);
    // The object belongs to its owner: reaching the final state must not delete it.
    setDeleteOnTerminate(false);
    // Parents are created before their children, because each state's constructor is given its
    // parent.
    auto* root = new IUIReactive_ROOT;
    auto* top = new IUIReactive_UIReactive(*this, root);
    auto* ready = new IUIReactive_ready(*this, top);
    replaceStates({root, top, new IUIReactive_uninitialized(*this, top, root),
                   new IUIReactive_initializing(*this, top, root), ready,
                   new IUIReactive_initialized(*this, ready, root), new IUIReactive_started(*this, ready, root),
                   new IUIReactive_uninitializing(*this, top, root), new CUIReactiveFinalState(*this, top, root)});
}

IUIReactive::~IUIReactive()
{
    // The states are members of this class and are destroyed before the FwReactive base, so the
    // base must let go of the root first.
    setRootState(nullptr);
}

void IUIReactive::replaceStates(const StateSet& states)
{
    // The old root is detached before its states are deleted, so the base does not point to a
    // deleted state in between.
    setRootState(nullptr);
    for (std::unique_ptr<FwState>& state : m_states) {
        state.reset();
    }
    m_states[kRoot].reset(states.root);
    m_states[kTop].reset(states.top);
    m_states[kUninitialized].reset(states.uninitialized);
    m_states[kInitializing].reset(states.initializing);
    m_states[kReady].reset(states.ready);
    m_states[kInitialized].reset(states.initialized);
    m_states[kStarted].reset(states.started);
    m_states[kUninitializing].reset(states.uninitializing);
    m_states[kFinal].reset(states.final);
    states.root->setDefault(states.top);
    states.top->setDefault(states.uninitialized);
    states.ready->setDefault(states.initialized);
    // The root is handed over last, when the chain of defaults is complete: root leads to top, top
    // to uninitialized, and ready to initialized.
    setRootState(states.root);
}

bool IUIReactive::create()
{
    return true;
}

void IUIReactive::initialize(CUIConfirmationTokenHandle handle)
{
    // The request is recorded before the event is posted, because the token may complete on
    // another thread soon afterwards and onUIConfirmDone overrides read the request to learn which
    // step has ended.
    setRequest(kInitializeRequest);
    CUIConfirmationTokenHandle own(new CUIConfirmationToken(handle, this));
    post(new evUICIInitialize(own), 68);
    own.reset();
    handle.reset();
}

void IUIReactive::deInitialize(CUIConfirmationTokenHandle handle)
{
    setRequest(kDeInitializeRequest);
    CUIConfirmationTokenHandle own(new CUIConfirmationToken(handle, this));
    post(new evUICIDeInitialize(own), 48);
    // While this local handle exists the new token cannot complete; after the reset its life
    // depends on the event and on whatever onDeInitialize passes it to.
    own.reset();
    handle.reset();
}

bool IUIReactive::resolveRelations()
{
    return getThingContainer()->resolveRelations();
}

void IUIReactive::terminate()
{
    post(new evUICITerminate, 86);
}

bool IUIReactive::startOnThread(FwThread* thread)
{
    // The thread is set before the behaviour starts, so that the statechart runs on it from the
    // first event.
    setThread(thread, false);
    if (!startBehavior()) {
        return false;
    }
    return getThingContainer()->startOnThread(thread);
}

void IUIReactive::start()
{
    post(new evUICIStart, 80);
}

void IUIReactive::onUIConfirmDone()
{
    g_trace.line(TCSI::kTraceInfo, "IUIReactive::onUIConfirmDone");
    post(new evUICIConfirmDone, 94);
    setRequest(kNoRequest);
}

void IUIReactive::onUIConfirmFailed()
{
    g_trace.line(TCSI::kTraceInfo, "IUIReactive::onUIConfirmFailed");
    post(new evUICIConfirmFailed, 106);
    setRequest(kNoRequest);
}

void IUIReactive::startThings()
{
    getThingContainer()->start();
}

void IUIReactive::terminateThings()
{
    getThingContainer()->terminate();
}

bool IUIReactive::startBehavior()
{
    return FwReactive::startBehavior();
}

void IUIReactive::changeToState(EState state)
{
    FWK::changeState(getRootState(), m_states[state].get());
}

bool IUIReactive::isInState(EState state) const
{
    const FwState* wanted = m_states[state].get();
    if (wanted == nullptr || getRootState() == nullptr) {
        return false;
    }
    // The walk goes from the active leaf up through its parents, so composite states count as
    // well. With started active, kStarted, kReady and kTop give true, while kInitialized gives
    // false.
    for (const FwState* active = getRootState()->getActiveLeaf(); active != nullptr; active = active->getParent()) {
        if (active == wanted) {
            return true;
        }
    }
    return false;
}

void IUIReactive::post(FwEvent* event, std::int32_t line)
{
    if (!send(event)) {
        TCSI::assertionFailed(__FILE__, line);
    }
}

} // namespace UICI

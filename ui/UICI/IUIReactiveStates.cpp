/*
 * Holds the transitions of the life-cycle statechart: each state compares the event id with those
 * it takes, moves the owner to the next state, calls the owner's step method where there is one,
 * and reports the event as consumed. Other ids go on to the base class's takeEvent. The states
 * keep no progress of their own; the owner's active state is the whole record.
 */
#include "ui/UICI/IUIReactiveStates.h"

#include "messaging/MSBI/IMsg.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"
#include "ui/UICI/UICIEvents.h"

namespace UICI {

namespace {

// The step event being dispatched to the owner (its id has been checked by the caller).
CUIConfirmationTokenHandle uiciCurrentHandle(IUIReactive& owner)
{
    return static_cast<CUIStepEvent*>(owner.getCurrentEvent())->getHandle();
}

} // namespace

// Entry runs from the outside in and recurses through nested defaults: entering ready enters ready
// itself, then initialized.
void CUIReactiveOrState::enterDefault()
{
    enterState();
    if (m_default != nullptr) {
        m_default->enterDefault();
    }
}

std::int32_t IUIReactive_uninitialized::takeEvent(std::int32_t eventId)
{
    if (eventId == evUICIInitialize::kId) {
        // The state changes before onInitialize runs, so that a confirmation of this step finds
        // initializing, the state that takes it.
        m_owner.changeToState(IUIReactive::kInitializing);
        m_owner.onInitialize(uiciCurrentHandle(m_owner));
        return FwReactive::kConsumed;
    }
    if (eventId == evUICITerminate::kId) {
        // The children are told to terminate while this object is still running; only then does it
        // enter the final state and mark itself as ended.
        m_owner.terminateThings();
        m_owner.changeToState(IUIReactive::kFinal);
        m_owner.setReachedTerminate();
        return FwReactive::kConsumed;
    }
    return CUIReactiveLeafState::takeEvent(eventId);
}

std::int32_t IUIReactive_initializing::takeEvent(std::int32_t eventId)
{
    if (eventId == evUICIConfirmDone::kId) {
        m_owner.changeToState(IUIReactive::kReady);
        return FwReactive::kConsumed;
    }
    if (eventId == evUICIConfirmFailed::kId) {
        // After a failure the object is back where it began, so it can be initialised again or
        // terminated.
        m_owner.changeToState(IUIReactive::kUninitialized);
        return FwReactive::kConsumed;
    }
    return CUIReactiveLeafState::takeEvent(eventId);
}

std::int32_t IUIReactive_ready::takeEvent(std::int32_t eventId)
{
    // Handling this in the composite state covers initialized and started alike, so an object that
    // was never started can be de-initialised too.
    if (eventId == evUICIDeInitialize::kId) {
        m_owner.changeToState(IUIReactive::kUninitializing);
        m_owner.onDeInitialize(uiciCurrentHandle(m_owner));
        return FwReactive::kConsumed;
    }
    return CUIReactiveOrState::takeEvent(eventId);
}

std::int32_t IUIReactive_initialized::takeEvent(std::int32_t eventId)
{
    if (eventId == evUICIStart::kId) {
        // Entering started first means that a further start request is no longer taken by this
        // state.
        m_owner.changeToState(IUIReactive::kStarted);
        m_owner.startThings();
        return FwReactive::kConsumed;
    }
    return CUIReactiveLeafState::takeEvent(eventId);
}

std::int32_t IUIReactive_uninitializing::takeEvent(std::int32_t eventId)
{
    if (eventId == evUICIConfirmDone::kId) {
        // A new initialise or a terminate is taken only from uninitialized, so a parent has to
        // wait for this step before asking for either.
        m_owner.changeToState(IUIReactive::kUninitialized);
        return FwReactive::kConsumed;
    }
    return CUIReactiveLeafState::takeEvent(eventId);
}

IUIReactiveAndMsgHandler_ready::IUIReactiveAndMsgHandler_ready(IUIReactiveAndMsgHandler& owner, FwState* parent)
    : IUIReactive_ready(owner, parent), m_handler(owner)
{
}

std::int32_t IUIReactiveAndMsgHandler_ready::takeEvent(std::int32_t eventId)
{
    if (eventId == evUICIDispatchMsg::kId) {
        // Taking the message out of the event also takes over the reference added in dispatchMsg,
        // which is why it is released here once the handler's operation has returned.
        const MSBI::IMsg* message = static_cast<evUICIDispatchMsg*>(m_owner.getCurrentEvent())->takeMessage();
        if (message != nullptr) {
            message->accept(m_handler);
            message->release();
        }
        return FwReactive::kConsumed;
    }
    return IUIReactive_ready::takeEvent(eventId);
}

} // namespace UICI

#pragma once
// The state classes of the reactive UI objects. Each state takes the events of its own rows of
// the statechart (see IUIReactive.h) and hands every other event to its enclosing state.
// Derived statecharts build their trees from these classes, replacing some by classes of their
// own (IUIReactive::replaceStates).
// Thread: the owner's statechart thread.
#include "framework/statecharts/FwStateMachine.h"
#include "ui/UICI/IUIReactive.h"

#include <cstdint>

namespace UICI {

class IUIReactiveAndMsgHandler;

// An or-state that enters its default substate when it is entered by default.
class CUIReactiveOrState : public FwOrState {
public:
    CUIReactiveOrState(IUIReactive& owner, FwState* parent) : FwOrState(parent), m_owner(owner) {}
    void setDefault(FwState* state) { m_default = state; }
    void enterDefault() override;

protected:
    IUIReactive& m_owner;

private:
    FwState* m_default = nullptr;
};

// A leaf of a UI statechart.
class CUIReactiveLeafState : public FwLeafState {
public:
    CUIReactiveLeafState(IUIReactive& owner, FwState* parent, FwComponentState* root)
        : FwLeafState(parent, root), m_owner(owner)
    {
    }

protected:
    IUIReactive& m_owner;
};

// The final state: the reactive has ended; it takes nothing.
class CUIReactiveFinalState : public FwFinalState {
public:
    CUIReactiveFinalState(IUIReactive& owner, FwState* parent, FwComponentState* root)
        : FwFinalState(parent, root, &owner)
    {
    }
};

// ---- IUIReactive ----

class IUIReactive_ROOT : public FWK::CRootState {};

class IUIReactive_UIReactive : public CUIReactiveOrState {
public:
    using CUIReactiveOrState::CUIReactiveOrState;
};

// evUICIInitialize: onInitialize, to initializing. evUICITerminate: terminateThings, to final.
class IUIReactive_uninitialized : public CUIReactiveLeafState {
public:
    using CUIReactiveLeafState::CUIReactiveLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

// evUICIConfirmDone: to ready. evUICIConfirmFailed: to uninitialized.
class IUIReactive_initializing : public CUIReactiveLeafState {
public:
    using CUIReactiveLeafState::CUIReactiveLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

// evUICIDeInitialize (in either substate): onDeInitialize, to uninitializing.
class IUIReactive_ready : public CUIReactiveOrState {
public:
    using CUIReactiveOrState::CUIReactiveOrState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

// evUICIStart: startThings, to started.
class IUIReactive_initialized : public CUIReactiveLeafState {
public:
    using CUIReactiveLeafState::CUIReactiveLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class IUIReactive_started : public CUIReactiveLeafState {
public:
    using CUIReactiveLeafState::CUIReactiveLeafState;
};

// evUICIConfirmDone: to uninitialized (a failure is ignored).
class IUIReactive_uninitializing : public CUIReactiveLeafState {
public:
    using CUIReactiveLeafState::CUIReactiveLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

// ---- IUIReactiveAndMsgHandler: the same rows, and ready dispatches bus messages ----

class IUIReactiveAndMsgHandler_ROOT : public IUIReactive_ROOT {};

class IUIReactiveAndMsgHandler_UIApp : public IUIReactive_UIReactive {
public:
    using IUIReactive_UIReactive::IUIReactive_UIReactive;
};

class IUIReactiveAndMsgHandler_uninitialized : public IUIReactive_uninitialized {
public:
    using IUIReactive_uninitialized::IUIReactive_uninitialized;
};

class IUIReactiveAndMsgHandler_initializing : public IUIReactive_initializing {
public:
    using IUIReactive_initializing::IUIReactive_initializing;
};

// Also evUICIDispatchMsg (in either substate): the message dispatches itself to the handler and
// is released; the state does not change.
class IUIReactiveAndMsgHandler_ready : public IUIReactive_ready {
public:
    IUIReactiveAndMsgHandler_ready(IUIReactiveAndMsgHandler& owner, FwState* parent);
    std::int32_t takeEvent(std::int32_t eventId) override;

private:
    IUIReactiveAndMsgHandler& m_handler;
};

class IUIReactiveAndMsgHandler_initialized : public IUIReactive_initialized {
public:
    using IUIReactive_initialized::IUIReactive_initialized;
};

// The started state; derived statecharts derive their own started state from it.
class IUIReactiveAndMsgHandler_started : public IUIReactive_started {
public:
    using IUIReactive_started::IUIReactive_started;
};

class IUIReactiveAndMsgHandler_uninitializing : public IUIReactive_uninitializing {
public:
    using IUIReactive_uninitializing::IUIReactive_uninitializing;
};

} // namespace UICI

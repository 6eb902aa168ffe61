#pragma once
// The sewing UI controller's statechart, one class per state (package-internal: only the
// controller's sources include it). The life-cycle states are those of every UI statechart;
// started holds single mode and combination mode with their screens. Each state takes the events
// of its own rows and hands every other event to its enclosing state; events no state takes are
// dropped.
// Thread: the controller's.
#include "ui/UICI/IUIReactiveStates.h"
#include "ui/UICSew/CUICSewControl.h"

#include <array>
#include <cstdint>

namespace UICSew {

// ---- the life cycle ----

class CUICSewControl_ROOT : public UICI::IUIReactiveAndMsgHandler_ROOT {};

class CUICSewControl_UIApp : public UICI::IUIReactiveAndMsgHandler_UIApp {
public:
    using IUIReactiveAndMsgHandler_UIApp::IUIReactiveAndMsgHandler_UIApp;
};

class CUICSewControl_uninitialized : public UICI::IUIReactiveAndMsgHandler_uninitialized {
public:
    using IUIReactiveAndMsgHandler_uninitialized::IUIReactiveAndMsgHandler_uninitialized;
};

class CUICSewControl_initializing : public UICI::IUIReactiveAndMsgHandler_initializing {
public:
    using IUIReactiveAndMsgHandler_initializing::IUIReactiveAndMsgHandler_initializing;
};

class CUICSewControl_ready : public UICI::IUIReactiveAndMsgHandler_ready {
public:
    using IUIReactiveAndMsgHandler_ready::IUIReactiveAndMsgHandler_ready;
};

class CUICSewControl_initialized : public UICI::IUIReactiveAndMsgHandler_initialized {
public:
    using IUIReactiveAndMsgHandler_initialized::IUIReactiveAndMsgHandler_initialized;
};

class CUICSewControl_uninitializing : public UICI::IUIReactiveAndMsgHandler_uninitializing {
public:
    using IUIReactiveAndMsgHandler_uninitializing::IUIReactiveAndMsgHandler_uninitializing;
};

// ---- the bases of the controller's own states ----

// An or-state with an entry and an exit action.
class CUICSewControlOrState : public UICI::CUIReactiveOrState {
public:
    CUICSewControlOrState(CUICSewControl& control, FwState* parent) : CUIReactiveOrState(control, parent), c(control) {}
    void enterState() override;
    void exitState() override;

protected:
    virtual void onEntry() {}
    virtual void onExit() {}
    // The event being handled, as its class.
    template <class Event>
    Event& event() const
    {
        return *static_cast<Event*>(c.getCurrentEvent());
    }
    CUICSewControl& c;
};

// A leaf with an entry and an exit action.
class CUICSewControlLeafState : public UICI::CUIReactiveLeafState {
public:
    CUICSewControlLeafState(CUICSewControl& control, FwState* parent, FwComponentState* root)
        : CUIReactiveLeafState(control, parent, root), c(control)
    {
    }
    void enterState() override;
    void exitState() override;

protected:
    virtual void onEntry() {}
    virtual void onExit() {}
    template <class Event>
    Event& event() const
    {
        return *static_cast<Event*>(c.getCurrentEvent());
    }
    CUICSewControl& c;
};

// A screen that works on another catalog: its exit attaches the category catalog again.
class CUICSewControlCatalogLeaf : public CUICSewControlLeafState {
public:
    using CUICSewControlLeafState::CUICSewControlLeafState;

protected:
    void onExit() override;
};

// ---- started: single mode or combination mode ----

// Enters combination mode when SEW_MODE_IS_COMBINATION is true, else single mode.
class CUICSewControl_started : public CUICSewControlOrState {
public:
    using CUICSewControlOrState::CUICSewControlOrState;
    void enterDefault() override;
};

// entry: the combination-mode filter off, the selected stitch found again. evUICSewCombiMode:
// to combination mode.
class CUICSewControl_singleMode : public CUICSewControlOrState {
public:
    using CUICSewControlOrState::CUICSewControlOrState;
    std::int32_t takeEvent(std::int32_t eventId) override;

protected:
    void onEntry() override;
};

class CUICSewControl_selectPattern : public CUICSewControlLeafState {
public:
    using CUICSewControlLeafState::CUICSewControlLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class CUICSewControl_selectFamilyPattern : public CUICSewControlCatalogLeaf {
public:
    using CUICSewControlCatalogLeaf::CUICSewControlCatalogLeaf;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class CUICSewControl_saveSingle : public CUICSewControlCatalogLeaf {
public:
    using CUICSewControlCatalogLeaf::CUICSewControlCatalogLeaf;
    std::int32_t takeEvent(std::int32_t eventId) override;

protected:
    void onEntry() override;
};

class CUICSewControl_savePattern : public CUICSewControlCatalogLeaf {
public:
    using CUICSewControlCatalogLeaf::CUICSewControlCatalogLeaf;
    std::int32_t takeEvent(std::int32_t eventId) override;

protected:
    void onEntry() override;
};

class CUICSewControl_deleteSingle : public CUICSewControlCatalogLeaf {
public:
    using CUICSewControlCatalogLeaf::CUICSewControlCatalogLeaf;
    std::int32_t takeEvent(std::int32_t eventId) override;

protected:
    void onEntry() override;
};

// entry: the combination-mode filter on, nothing selected in the category list.
// evUICSewSingleMode: to single mode (opening "Practical" the first time).
class CUICSewControl_combiMode : public CUICSewControlOrState {
public:
    using CUICSewControlOrState::CUICSewControlOrState;
    std::int32_t takeEvent(std::int32_t eventId) override;

protected:
    void onEntry() override;
};

// Waits at most kCombinationChangedTimeoutMs for new stitch data.
class CUICSewControl_waitCombinationChanged : public CUICSewControlLeafState {
public:
    using CUICSewControlLeafState::CUICSewControlLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;

protected:
    void onEntry() override;
    void onExit() override;
};

class CUICSewControl_selectUtilityPattern : public CUICSewControlCatalogLeaf {
public:
    using CUICSewControlCatalogLeaf::CUICSewControlCatalogLeaf;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class CUICSewControl_selectOrRemovePattern : public CUICSewControlLeafState {
public:
    using CUICSewControlLeafState::CUICSewControlLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class CUICSewControl_combiMode_selectFamilyPattern : public CUICSewControlCatalogLeaf {
public:
    using CUICSewControlCatalogLeaf::CUICSewControlCatalogLeaf;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class CUICSewControl_saveCombi : public CUICSewControlLeafState {
public:
    using CUICSewControlLeafState::CUICSewControlLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;

protected:
    void onEntry() override;
    void onExit() override;
};

// The load, overwrite and delete screens, sharing "MyCombination".
class CUICSewControl_loadOrOverwriteDelete : public CUICSewControlOrState {
public:
    using CUICSewControlOrState::CUICSewControlOrState;
    std::int32_t takeEvent(std::int32_t eventId) override;

protected:
    void onEntry() override;
    void onExit() override;
};

class CUICSewControl_overwriteCombination : public CUICSewControlLeafState {
public:
    using CUICSewControlLeafState::CUICSewControlLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class CUICSewControl_loadNewCombination : public CUICSewControlOrState {
public:
    using CUICSewControlOrState::CUICSewControlOrState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class CUICSewControl_loadSave : public CUICSewControlLeafState {
public:
    using CUICSewControlLeafState::CUICSewControlLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class CUICSewControl_deleteCombination : public CUICSewControlLeafState {
public:
    using CUICSewControlLeafState::CUICSewControlLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class CUICSewControl_emptyCombination : public CUICSewControlLeafState {
public:
    using CUICSewControlLeafState::CUICSewControlLeafState;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class CUICSewControl_insertFamilyPattern : public CUICSewControlCatalogLeaf {
public:
    using CUICSewControlCatalogLeaf::CUICSewControlCatalogLeaf;
    std::int32_t takeEvent(std::int32_t eventId) override;
};

class CUICSewControl_deleteCombi : public CUICSewControlCatalogLeaf {
public:
    using CUICSewControlCatalogLeaf::CUICSewControlCatalogLeaf;
    std::int32_t takeEvent(std::int32_t eventId) override;

protected:
    void onEntry() override;
};

// The controller's own states (below started), made with the life-cycle states in the
// controller's constructor; the life-cycle states are held by the controller's base.
class CUICSewControlStates {
public:
    explicit CUICSewControlStates(CUICSewControl& control);
    ~CUICSewControlStates();
    CUICSewControlStates(const CUICSewControlStates&) = delete;
    CUICSewControlStates& operator=(const CUICSewControlStates&) = delete;

    FwState* get(CUICSewControl::EControlState state) const { return m_states[state]; }
    bool isActive(CUICSewControl::EControlState state) const;
    // Leaves the active states up to the common ancestor and enters the state.
    void changeTo(CUICSewControl::EControlState state);

private:
    CUICSewControl& m_control;
    std::array<FwState*, CUICSewControl::kControlStateCount> m_states{};
};

} // namespace UICSew

#pragma once
// The state objects of a statechart. A reactive object owns one tree of them: or-states record
// their active substate, the component state at the top records the active leaf, and events are
// handed from the active leaf upwards through takeEvent.
#include "framework/statecharts/FwMemoryManager.h"

#include <cstdint>

class FwReactive;
class FwComponentState;

class FwState {
public:
    FW_USE_MEMORY_MANAGER

    explicit FwState(FwState* parent) : m_parent(parent) {}
    virtual ~FwState() = default;

    FwState(const FwState&) = delete;
    FwState& operator=(const FwState&) = delete;

    virtual std::int32_t placeholderQuery() const { return 0; }
    // Handles the event id; the default hands it to the parent. 0 means not consumed.
    virtual std::int32_t takeEvent(std::int32_t eventId);
    virtual void enterState() {}
    virtual void exitState() {}
    virtual void enterDefault() { enterState(); }
    virtual void enterHistory() {}
    virtual bool isActive() const;
    virtual FwState* getSubState() const { return nullptr; }
    virtual void setSubState(FwState*) {}
    virtual FwState* getLastState() const { return nullptr; }
    virtual void setLastState(FwState*) {}
    virtual void placeholderOperation(std::int32_t) {}
    virtual bool isCompleted() const { return true; }

    FwState* getParent() const { return m_parent; }
    // getSubState and setSubState without an indirect call when this is an or-state, whose
    // operations are final: they run on every state change (see FWK::changeState).
    FwState* activeSubState() const;
    void changeSubState(FwState* state);

protected:
    // Re-enters the last active substate of a history state; reports when there is none.
    void enterLastState();

private:
    friend class FwOrState;

    FwState* m_parent;
    bool m_orState = false;
};

class FwOrState : public FwState {
public:
    explicit FwOrState(FwState* parent) : FwState(parent) { m_orState = true; }

    void enterState() override;
    void exitState() override;
    void enterDefault() override;
    // Final: the statechart helper reaches them without an indirect call (see FWK::changeState).
    FwState* getSubState() const final { return m_subState; }
    void setSubState(FwState* state) final { m_subState = state; }

private:
    FwState* m_subState = nullptr;
};

inline FwState* FwState::activeSubState() const
{
    return m_orState ? static_cast<const FwOrState*>(this)->FwOrState::getSubState() : getSubState();
}

inline void FwState::changeSubState(FwState* state)
{
    if (m_orState) {
        static_cast<FwOrState*>(this)->FwOrState::setSubState(state);
    } else {
        setSubState(state);
    }
}

class FwComponentState : public FwOrState {
public:
    using FwOrState::FwOrState;

    std::int32_t takeEvent(std::int32_t) override { return 0; }
    void enterState() override {}
    bool isActive() const override;
    FwState* getActiveLeaf() const { return m_activeLeaf; }
    void setActiveLeaf(FwState* leaf) { m_activeLeaf = leaf; }

private:
    FwState* m_activeLeaf = nullptr;
};

class FwLeafState : public FwState {
public:
    // The component state is the one that records this leaf as its active leaf.
    FwLeafState(FwState* parent, FwComponentState* component) : FwState(parent), m_component(component) {}

    // Inline: it runs on every state change (see FWK::changeState).
    void enterState() override
    {
        if (getParent() != nullptr) {
            getParent()->changeSubState(this);
        }
        if (m_component != nullptr) {
            m_component->setActiveLeaf(this);
        }
    }
    FwComponentState* getComponent() const { return m_component; }

private:
    FwComponentState* m_component;
};

class FwFinalState : public FwLeafState {
public:
    FwFinalState(FwState* parent, FwComponentState* component, FwReactive* reactive)
        : FwLeafState(parent, component), m_reactive(reactive)
    {
    }
    FwReactive* getReactive() const { return m_reactive; }

private:
    FwReactive* m_reactive;
};

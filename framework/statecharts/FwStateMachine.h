#pragma once
// A small helper for hand-written statecharts: states whose events and entry and exit actions go
// to member functions of the owner, and a transition that leaves the active states up to the
// common ancestor and enters the target.
#include "framework/statecharts/FwState.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

namespace FWK {

template <class Owner>
struct CStateActions {
    using Handler = std::int32_t (Owner::*)(std::int32_t eventId);
    using Action = void (Owner::*)();
    Handler handler = nullptr;
    Action entry = nullptr;
    Action exit = nullptr;
};

// The root of a statechart: entering it by default enters it and then its default substate.
class CRootState : public FwComponentState {
public:
    CRootState() : FwComponentState(nullptr) {}
    void setDefault(FwState* state) { m_default = state; }
    void enterDefault() override
    {
        FwComponentState::enterState();
        if (m_default != nullptr) {
            m_default->enterDefault();
        }
    }

private:
    FwState* m_default = nullptr;
};

// Named subclasses may derive from it; its state operations are final, so that entering it by
// default calls its entry directly.
template <class Owner>
class CLeaf : public FwLeafState {
public:
    CLeaf(Owner* owner, FwState* parent, FwComponentState* root, CStateActions<Owner> actions)
        : FwLeafState(parent, root), m_owner(owner), m_actions(actions)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) final
    {
        if (m_actions.handler != nullptr) {
            if (std::int32_t result = (m_owner->*m_actions.handler)(eventId)) {
                return result;
            }
        }
        return FwLeafState::takeEvent(eventId);
    }
    void enterState() final
    {
        FwLeafState::enterState();
        if (m_actions.entry != nullptr) {
            (m_owner->*m_actions.entry)();
        }
    }
    void enterDefault() final { enterState(); }
    void exitState() final
    {
        if (m_actions.exit != nullptr) {
            (m_owner->*m_actions.exit)();
        }
        FwLeafState::exitState();
    }

private:
    Owner* m_owner;
    CStateActions<Owner> m_actions;
};

// A composite state; its default substate is entered by enterDefault after its entry action.
template <class Owner>
class COrState : public FwOrState {
public:
    COrState(Owner* owner, FwState* parent, CStateActions<Owner> actions)
        : FwOrState(parent), m_owner(owner), m_actions(actions)
    {
    }
    void setDefault(FwState* state) { m_default = state; }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        if (m_actions.handler != nullptr) {
            if (std::int32_t result = (m_owner->*m_actions.handler)(eventId)) {
                return result;
            }
        }
        return FwOrState::takeEvent(eventId);
    }
    void enterState() override
    {
        FwOrState::enterState();
        if (m_actions.entry != nullptr) {
            (m_owner->*m_actions.entry)();
        }
    }
    void exitState() override
    {
        FwOrState::exitState();
        if (m_actions.exit != nullptr) {
            (m_owner->*m_actions.exit)();
        }
    }
    void enterDefault() override
    {
        enterState();
        if (m_default != nullptr) {
            m_default->enterDefault();
        }
    }

private:
    Owner* m_owner;
    CStateActions<Owner> m_actions;
    FwState* m_default = nullptr;
};

namespace detail {

// Every transition but the one between siblings: leaves up to the common state and enters down to
// the target (out of line: it is long, and the short way below is inlined into every handler).
void changeStateAcross(FwState* target);
// The two halves of a change of state, for a transition with an action between them: leaveFor
// leaves what changeState leaves and answers the common state; enterFrom enters from there.
FwState* leaveFor(FwState* target);
// As leaveFor, but a source that holds the target (or is the target) is left too.
FwState* leaveFor(FwState* source, FwState* target);
void enterFrom(FwState* common, FwState* target);

} // namespace detail

// Leaves the active states below the deepest active proper ancestor of the target (a self
// transition leaves and re-enters the target), then enters the states down to the target; a
// composite target enters its default substate. Allocates nothing: it walks the parent links.
// The target keeps its own class, so that the entry of a leaf whose state operations are final
// (CLeaf) is called directly.
template <class Target>
inline void changeState(FwComponentState* component, Target* target)
{
    static_assert(std::is_base_of_v<FwState, Target>, "the target of a state change is a state");
    // The common case first: the active leaf is a sibling of the target (or the target itself),
    // so the common state is their parent. The parent is active while its active substate is
    // that leaf (leaving a composite state clears its active substate).
    FwState* parent = target->getParent();
    if (component != nullptr && parent != nullptr) {
        FwState* active = component->getActiveLeaf();
        if (active != nullptr && active->getParent() == parent && parent->activeSubState() == active) {
            active->exitState();
            parent->changeSubState(nullptr);
            target->enterDefault();
            return;
        }
    }
    detail::changeStateAcross(target);
}

// What a row checks (a guard) or runs (an action): a member function of the owner, or a function
// that takes the owner (a lambda without captures); empty (nullptr) by default.
template <class Owner, class Result, class Member, class Function>
class CRowCall {
public:
    constexpr CRowCall(std::nullptr_t = nullptr) {}
    constexpr CRowCall(Member member) : m_member(member) {}
    template <class F>
    requires(std::is_convertible_v<F, Function> && !std::is_same_v<F, std::nullptr_t>) constexpr CRowCall(F function)
        : m_function(function)
    {
    }
    constexpr explicit operator bool() const { return m_member != nullptr || m_function != nullptr; }
    Result operator()(Owner& owner) const { return m_member != nullptr ? (owner.*m_member)() : m_function(owner); }

private:
    Member m_member = nullptr;
    Function m_function = nullptr;
};

// One row of a transition table: in the state `source`, the event `eventId`, when the guard holds
// (none: always), leaves the source, runs the action (none: nothing) and enters the state `target`,
// as changeState does; a source that holds the target is left and entered again as well. A row
// without a target is internal: it runs the action and leaves nothing. A row whose target is its
// source leaves and re-enters it. The source is active while it is the active leaf or one of its
// ancestors, so a row of a composite state holds in each of its substates. A chart keeps its table
// beside its states, as a member built with them (or CTableStatechart builds it with its states).
template <class Owner>
struct CTransition {
    using Guard = CRowCall<Owner, bool, bool (Owner::*)() const, bool (*)(Owner&)>;
    using Action = CRowCall<Owner, void, void (Owner::*)(), void (*)(Owner&)>;

    FwState* source;
    std::int32_t eventId;
    Guard guard = nullptr;
    Action action = nullptr;
    FwState* target = nullptr;
};

// Takes the first row whose source is active and whose event and guard match; answers 1
// (consumed) when one does, else 0. Rows are looked at in their order: a guarded row comes before
// the unguarded one of the same source and event, and the rows of a leaf before those of the
// composite around it.
template <class Owner>
std::int32_t takeTransition(Owner& owner, FwComponentState* component, std::span<const CTransition<Owner>> table,
                            std::int32_t eventId)
{
    const FwState* const active = component->getActiveLeaf();
    for (const CTransition<Owner>& row : table) {
        if (row.eventId != eventId) {
            continue;
        }
        const FwState* state = active;
        while (state != nullptr && state != row.source) {
            state = state->getParent();
        }
        if (state == nullptr || (row.guard && !row.guard(owner))) {
            continue;
        }
        if (row.target == nullptr) {
            if (row.action) {
                row.action(owner);
            }
        } else if (!row.action && row.source == active) {
            changeState(component, row.target);
        } else {
            FwState* common = detail::leaveFor(row.source, row.target);
            if (row.action) {
                row.action(owner);
            }
            detail::enterFrom(common, row.target);
        }
        return 1;
    }
    return 0;
}

template <class Owner, std::size_t N>
std::int32_t takeTransition(Owner& owner, FwComponentState* component, const CTransition<Owner> (&table)[N],
                            std::int32_t eventId)
{
    return takeTransition(owner, component, std::span<const CTransition<Owner>>(table), eventId);
}

// The value that the rows give the active leaf, `otherwise` when no row names it: how a chart
// answers its state as the enum its callers know.
template <class State, std::size_t N>
State valueOfLeaf(const FwState* active, const std::pair<const FwState*, State> (&leaves)[N], State otherwise)
{
    for (const auto& [leaf, value] : leaves) {
        if (leaf == active) {
            return value;
        }
    }
    return otherwise;
}

} // namespace FWK

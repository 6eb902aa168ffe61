#pragma once
// The state hierarchy of a mode controller's statechart and the walk of one transition through it:
// the exits from the current state up to the common enclosing state, the transition's action, the
// entries down to the target, then the target's default entries. The controller gives each state's
// parent (state 0 is the root, its own parent) and its entry, exit and default-entry actions.
// Thread: the controller's owner thread; package-internal.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace USC {

template <class State>
class CStateTree {
public:
    using Hook = std::function<void(State)>;

    // parents[s] is the enclosing state of s; the table lives as long as the tree.
    CStateTree(std::span<const State> parents, Hook onEnter, Hook onExit, Hook onEnterDefault)
        : m_parents(parents), m_onEnter(std::move(onEnter)), m_onExit(std::move(onExit)),
          m_onEnterDefault(std::move(onEnterDefault))
    {
    }

    State current() const { return m_current; }
    State parentOf(State state) const { return m_parents[static_cast<std::size_t>(state)]; }
    // Whether state is outer or lies inside it; everything lies inside the root.
    bool isWithin(State state, State outer) const
    {
        for (; state != kRoot; state = parentOf(state)) {
            if (state == outer) {
                return true;
            }
        }
        return outer == kRoot;
    }
    bool in(State outer) const { return isWithin(m_current, outer); }

    // Leaves the states up to the common parent of source and target (source may enclose the
    // current state), runs the action and enters the target, then its defaults down to a leaf. A
    // transition from a state to itself leaves and re-enters it.
    void transit(State source, State target, const std::function<void()>& action = nullptr)
    {
        State common = parentOf(source);
        while (!isWithin(target, common) || common == target) {
            common = parentOf(common);
        }
        while (m_current != common && m_current != kRoot) {
            exit(m_current);
        }
        m_current = common;
        if (action) {
            action();
        }
        State path[kMaxDepth];
        std::size_t depth = 0;
        for (State state = target; state != common; state = parentOf(state)) {
            path[depth++] = state;
        }
        while (depth > 0) {
            enter(path[--depth]);
        }
        m_onEnterDefault(target);
    }
    // One step down: the state becomes current and its entry action runs.
    void enter(State state)
    {
        m_current = state;
        m_onEnter(state);
    }
    // One step up: the exit action runs and the parent becomes current.
    void exit(State state)
    {
        m_onExit(state);
        m_current = parentOf(state);
    }

private:
    static constexpr State kRoot = static_cast<State>(0);
    static constexpr std::size_t kMaxDepth = 8;

    std::span<const State> m_parents;
    Hook m_onEnter;
    Hook m_onExit;
    Hook m_onEnterDefault;
    State m_current = kRoot;
};

} // namespace USC

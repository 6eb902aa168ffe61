#pragma once
// A statechart written as two tables: one row per state (its name, parent, entry and exit actions
// and, for a composite state, its default substate) and one row per transition (state, event,
// guard, target, action). The states are FWK::CLeaf and FWK::COrState objects under one
// FWK::CRootState that the chart sets as the reactive's root, so events reach them as in every
// other statechart: from the active leaf upwards, each state looking up its own rows. The owner
// gives the tables; they live as long as the chart. Thread: the reactive's thread.
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace FWK {

// State is an enumeration of the owner's states numbered from 0, the root being one of them.
template <class Owner, class State>
class CTableStatechart {
public:
    using Action = void (*)(Owner&);
    using Guard = bool (*)(Owner&);
    // The default of a composite state that decides when it is entered (and may act first).
    using Choice = State (*)(Owner&);

    // As a transition's target: an internal transition (its action only, nothing left or
    // entered). As a state's default: none.
    static constexpr State kNone = static_cast<State>(-1);

    struct StateRow {
        State state;
        const char* name;
        State parent; // the root names itself
        Action entry = nullptr;
        Action exit = nullptr;
        // A composite state's default substate, or the choice that gives it.
        State initial = kNone;
        Choice choose = nullptr;
    };
    // Taken in source when the event arrives and the guard (if any) holds. The transition leaves
    // the source and the states up to the common enclosing state (a transition to the source
    // itself or to a state that encloses it leaves and enters that state again), runs the action,
    // then enters the target and its defaults. Of a state's rows for one event, the first whose
    // guard holds is taken; a state without one hands the event to its parent.
    struct Transition {
        State source;
        std::int32_t eventId;
        Guard guard;
        State target;
        Action action = nullptr;
    };

    CTableStatechart(FwReactive& reactive, Owner& owner, std::span<const StateRow> states,
                     std::span<const Transition> transitions)
        : m_reactive(reactive), m_owner(owner), m_rows(states), m_transitions(transitions),
          m_rowOf(states.size()), m_nodes(states.size()), m_states(states.size())
    {
        for (std::size_t row = 0; row < states.size(); ++row) {
            m_rowOf[index(states[row].state)] = row;
        }
        for (std::size_t state = 0; state < states.size(); ++state) {
            m_nodes[state] = Node{this, static_cast<State>(state)};
        }
        for (std::size_t state = 0; state < states.size(); ++state) {
            make(static_cast<State>(state));
        }
        indexTransitions();
        m_reactive.setRootState(m_root);
    }
    ~CTableStatechart() { m_reactive.setRootState(nullptr); }
    CTableStatechart(const CTableStatechart&) = delete;
    CTableStatechart& operator=(const CTableStatechart&) = delete;

    // The active leaf; the root before the chart is started.
    State current() const
    {
        const FwState* leaf = m_root->getActiveLeaf();
        for (std::size_t state = 0; state < m_states.size(); ++state) {
            if (m_states[state].get() == leaf) {
                return static_cast<State>(state);
            }
        }
        return rowOf(m_rootState).state;
    }
    const char* nameOf(State state) const { return rowOf(state).name; }

    // Builds the event and runs its step now, to completion; triggers are never queued.
    void trigger(std::int32_t eventId)
    {
        FwEvent local(eventId, &m_reactive);
        m_reactive.consumeTrigger(&local);
    }
    // From an action: leaves source up to the common enclosing state of source and target, runs
    // the action, enters target (a completion transition, say, from an entry action).
    void transit(State source, State target, Action action = nullptr)
    {
        FwState* common = parentOf(source);
        while (!encloses(common, target) || common == stateOf(target)) {
            common = common->getParent();
        }
        if (FwState* active = common->activeSubState()) {
            active->exitState();
            common->changeSubState(nullptr);
        }
        if (action != nullptr) {
            action(m_owner);
        }
        enterDownTo(common, stateOf(target));
    }

    // Sets the timeout anew: one that is pending already is dropped first.
    void startTimeout(std::int32_t timeoutId, std::int32_t delayMs)
    {
        m_reactive.getThread()->unscheduleTimeout(timeoutId, &m_reactive);
        m_reactive.getThread()->scheduleTimeout(delayMs, timeoutId, &m_reactive);
    }
    void stopTimeout(std::int32_t timeoutId)
    {
        if (m_reactive.getThread() != nullptr) {
            m_reactive.getThread()->unscheduleTimeout(timeoutId, &m_reactive);
        }
    }
    // Whether the event being taken is the timeout timeoutId (a guard of a row for
    // FwEvent::kTimeoutEventId).
    bool isTimeout(std::int32_t timeoutId) const
    {
        const FwEvent* event = m_reactive.getCurrentEvent();
        return event != nullptr && event->getId() == FwEvent::kTimeoutEventId &&
               static_cast<const FwTimeoutEvent*>(event)->getTimeoutId() == timeoutId;
    }

private:
    // What a state object calls back: its own rows.
    struct Node {
        CTableStatechart* chart = nullptr;
        State state = kNone;

        std::int32_t take(std::int32_t eventId) { return chart->take(state, eventId); }
        void entry() { chart->act(chart->rowOf(state).entry); }
        void exit() { chart->act(chart->rowOf(state).exit); }
    };
    static constexpr CStateActions<Node> kNodeActions{&Node::take, &Node::entry, &Node::exit};

    // A composite state: after its entry, its default substate as the row gives it.
    class COrNode final : public COrState<Node> {
    public:
        COrNode(Node* node, FwState* parent) : COrState<Node>(node, parent, kNodeActions), m_node(node) {}
        void enterDefault() override
        {
            this->enterState();
            m_node->chart->enterInitial(m_node->state);
        }

    private:
        Node* m_node;
    };
    class CRootNode final : public CRootState {
    public:
        explicit CRootNode(Node* node) : m_node(node) {}
        void enterDefault() override
        {
            FwComponentState::enterState();
            m_node->chart->enterInitial(m_node->state);
        }

    private:
        Node* m_node;
    };

    static std::size_t index(State state) { return static_cast<std::size_t>(state); }
    const StateRow& rowOf(State state) const { return m_rows[m_rowOf[index(state)]]; }
    FwState* stateOf(State state) const { return m_states[index(state)].get(); }
    FwState* parentOf(State state) const
    {
        return state == m_rootState ? static_cast<FwState*>(m_root) : stateOf(rowOf(state).parent);
    }
    bool isComposite(State state) const
    {
        for (const StateRow& row : m_rows) {
            if (row.parent == state && row.state != state) {
                return true;
            }
        }
        return false;
    }
    // Whether outer is state or one of its enclosing states.
    bool encloses(const FwState* outer, State state) const
    {
        for (const FwState* inner = stateOf(state); inner != nullptr; inner = inner->getParent()) {
            if (inner == outer) {
                return true;
            }
        }
        return false;
    }

    // Makes the state after its parent.
    FwState* make(State state)
    {
        if (FwState* made = stateOf(state)) {
            return made;
        }
        const StateRow& row = rowOf(state);
        Node* node = &m_nodes[index(state)];
        if (row.parent == state) {
            auto root = std::make_unique<CRootNode>(node);
            m_root = root.get();
            m_rootState = state;
            m_states[index(state)] = std::move(root);
        } else {
            FwState* parent = make(row.parent);
            if (isComposite(state)) {
                m_states[index(state)] = std::make_unique<COrNode>(node, parent);
            } else {
                m_states[index(state)] = std::make_unique<CLeaf<Node>>(node, parent, rootOf(parent), kNodeActions);
            }
        }
        return stateOf(state);
    }
    FwComponentState* rootOf(FwState* state) const
    {
        while (state->getParent() != nullptr) {
            state = state->getParent();
        }
        return static_cast<FwComponentState*>(state);
    }
    // Each state's transitions in table order: m_order[m_first[s]] up to m_order[m_first[s + 1]].
    void indexTransitions()
    {
        m_first.assign(m_states.size() + 1, 0);
        for (const Transition& transition : m_transitions) {
            ++m_first[index(transition.source) + 1];
        }
        for (std::size_t state = 0; state < m_states.size(); ++state) {
            m_first[state + 1] += m_first[state];
        }
        std::vector<std::size_t> next(m_first.begin(), m_first.end() - 1);
        m_order.resize(m_transitions.size());
        for (std::size_t row = 0; row < m_transitions.size(); ++row) {
            m_order[next[index(m_transitions[row].source)]++] = row;
        }
    }

    std::int32_t take(State state, std::int32_t eventId)
    {
        for (std::size_t at = m_first[index(state)]; at < m_first[index(state) + 1]; ++at) {
            const Transition& row = m_transitions[m_order[at]];
            if (row.eventId != eventId || (row.guard != nullptr && !row.guard(m_owner))) {
                continue;
            }
            if (row.target == kNone) {
                act(row.action);
            } else {
                transit(state, row.target, row.action);
            }
            return FwReactive::kConsumed;
        }
        return FwReactive::kNotConsumed;
    }
    void act(Action action)
    {
        if (action != nullptr) {
            action(m_owner);
        }
    }
    void enterInitial(State state)
    {
        const StateRow& row = rowOf(state);
        const State initial = row.choose != nullptr ? row.choose(m_owner) : row.initial;
        if (initial != kNone) {
            stateOf(initial)->enterDefault();
        }
    }
    // Enters the states below common down to the target, then the target's defaults.
    static void enterDownTo(FwState* common, FwState* target)
    {
        enterPath(common, target->getParent());
        target->enterDefault();
    }
    // Enters the states from just below common down to state, outermost first.
    static void enterPath(FwState* common, FwState* state)
    {
        if (state == nullptr || state == common) {
            return;
        }
        enterPath(common, state->getParent());
        state->enterState();
    }

    FwReactive& m_reactive;
    Owner& m_owner;
    std::span<const StateRow> m_rows;
    std::span<const Transition> m_transitions;
    std::vector<std::size_t> m_rowOf;
    std::vector<Node> m_nodes;
    std::vector<std::unique_ptr<FwState>> m_states;
    std::vector<std::size_t> m_first;
    std::vector<std::size_t> m_order;
    CRootState* m_root = nullptr;
    State m_rootState = kNone;
};

} // namespace FWK

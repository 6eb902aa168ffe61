#pragma once
// A large statechart whose states are made from a table: one row per state (its name, parent,
// entry and exit actions and, for a composite state, its default substate). The states are
// FWK::CLeaf and FWK::COrState objects under one FWK::CRootState that the chart sets as the
// reactive's root. Its transitions are FWK::CTransition rows, which the owner makes from the
// states once they exist; each state takes its own rows with FWK::takeTransition, so events reach
// them as in every other statechart: from the active leaf upwards, the first row whose event and
// guard match taken. The state table lives as long as the chart. Thread: the reactive's thread.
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
    // The default of a composite state that decides when it is entered (and may act first).
    using Choice = State (*)(Owner&);

    // As a state's default: none.
    static constexpr State kNone = static_cast<State>(-1);
    using Row = CTransition<Owner>;
    // Makes the transition rows from the chart's states (state(), below).
    using Transitions = std::vector<Row> (*)(const CTableStatechart& chart);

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
    CTableStatechart(FwReactive& reactive, Owner& owner, std::span<const StateRow> states, Transitions transitions)
        : m_reactive(reactive), m_owner(owner), m_rows(states), m_rowOf(states.size()), m_nodes(states.size()),
          m_states(states.size())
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
        indexTransitions(transitions(*this));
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
    // The state object of a state, as a transition row names it.
    FwState* state(State state) const { return stateOf(state); }

    // Builds the event and runs its step now, to completion; triggers are never queued.
    void trigger(std::int32_t eventId)
    {
        FwEvent local(eventId, &m_reactive);
        m_reactive.consumeTrigger(&local);
    }
    // From an action: leaves source up to the common enclosing state of source and target, runs
    // the action, enters target (a completion transition, say, from an entry action), as a row
    // from source to target would.
    void transit(State source, State target, Action action = nullptr)
    {
        FwState* common = detail::leaveFor(stateOf(source), stateOf(target));
        act(action);
        detail::enterFrom(common, stateOf(target));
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
    bool isComposite(State state) const
    {
        for (const StateRow& row : m_rows) {
            if (row.parent == state && row.state != state) {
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
    // Each state's rows in table order, side by side: m_transitions[m_first[s]] up to
    // m_transitions[m_first[s + 1]].
    void indexTransitions(const std::vector<Row>& rows)
    {
        m_first.assign(m_states.size() + 1, 0);
        m_transitions.reserve(rows.size());
        for (std::size_t state = 0; state < m_states.size(); ++state) {
            for (const Row& row : rows) {
                if (row.source == m_states[state].get()) {
                    m_transitions.push_back(row);
                }
            }
            m_first[state + 1] = m_transitions.size();
        }
    }

    std::int32_t take(State state, std::int32_t eventId)
    {
        const std::size_t first = m_first[index(state)];
        return takeTransition(m_owner, m_root,
                              std::span<const Row>(m_transitions).subspan(first, m_first[index(state) + 1] - first),
                              eventId);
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
    FwReactive& m_reactive;
    Owner& m_owner;
    std::span<const StateRow> m_rows;
    std::vector<std::size_t> m_rowOf;
    std::vector<Node> m_nodes;
    std::vector<std::unique_ptr<FwState>> m_states;
    std::vector<Row> m_transitions;
    std::vector<std::size_t> m_first;
    CRootState* m_root = nullptr;
    State m_rootState = kNone;
};

} // namespace FWK

#pragma once
// A mode controller's statechart bound to the controller's reactive part: the state tree of the
// mode, the triggers that run one event to completion at once on the owner thread, the dispatch
// into the controller's transitions, and the controller's timeouts. The controller keeps its
// transitions (takeEvent) and its state actions (enter, exit, enterDefault) and lets this class
// reach them (friend). Thread: the controller's owner thread; package-internal.
#include "drives/USC/CStateTree.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"

#include <cstdint>
#include <functional>
#include <span>

namespace USC {

template <class State>
class CModeStatechart : public CStateTree<State> {
public:
    // parents[s] is the enclosing state of s; the table and the controller outlive the statechart.
    template <class Controller>
    CModeStatechart(Controller& controller, std::span<const State> parents)
        : CStateTree<State>(
              parents, [&controller](State state) { controller.enter(state); },
              [&controller](State state) { controller.exit(state); },
              [&controller](State state) { controller.enterDefault(state); }),
          m_reactive(controller),
          m_takeEvent([&controller](std::int32_t eventId) { return controller.takeEvent(eventId); })
    {
    }

    // Builds the event and runs its step now; triggers are never queued.
    void trigger(std::int32_t eventId)
    {
        FwEvent local(eventId, &m_reactive);
        m_reactive.consumeTrigger(&local);
    }
    // The controller's dispatchToRoot: nothing is taken once the controller is being destroyed.
    std::int32_t dispatch(std::int32_t eventId)
    {
        if (m_reactive.isUnderDestruction()) {
            return FwReactive::kNotConsumed;
        }
        return m_takeEvent(eventId);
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
    // Whether the event being dispatched (eventId) is the timeout timeoutId.
    bool isTimeout(std::int32_t eventId, std::int32_t timeoutId) const
    {
        if (eventId != FwEvent::kTimeoutEventId) {
            return false;
        }
        const auto* timeout = static_cast<const FwTimeoutEvent*>(m_reactive.getCurrentEvent());
        return timeout != nullptr && timeout->getTimeoutId() == timeoutId;
    }

private:
    FwReactive& m_reactive;
    std::function<std::int32_t(std::int32_t)> m_takeEvent;
};

} // namespace USC

#include "framework/statecharts/FwStateMachine.h"

namespace FWK::detail {

namespace {

// Enters the states from just below the ancestor down to the state, outermost first.
void enterDownTo(FwState* ancestor, FwState* state)
{
    if (state == nullptr || state == ancestor) {
        return;
    }
    enterDownTo(ancestor, state->getParent());
    state->enterState();
}

} // namespace

FwState* leaveFor(FwState* target)
{
    // The common state: going down from the root along the target's ancestors, the first one
    // whose active substate is not the next ancestor; the target's parent when the chain holds
    // all the way (and the target itself when it is the root). Walking up, that is the last
    // such ancestor met.
    FwState* common = target->getParent() != nullptr ? target->getParent() : target;
    for (FwState *child = target->getParent(), *state = common->getParent(); state != nullptr;
         child = state, state = state->getParent()) {
        if (state->activeSubState() != child) {
            common = state;
        }
    }
    if (FwState* active = common->activeSubState()) {
        active->exitState();
        common->changeSubState(nullptr);
    }
    return common;
}

void enterFrom(FwState* common, FwState* target)
{
    enterDownTo(common, target->getParent());
    target->enterDefault();
}

FwState* leaveFor(FwState* source, FwState* target)
{
    for (FwState* state = target; state != nullptr; state = state->getParent()) {
        if (state == source && source->getParent() != nullptr) {
            FwState* common = source->getParent();
            if (FwState* active = common->activeSubState()) {
                active->exitState();
                common->changeSubState(nullptr);
            }
            return common;
        }
    }
    return leaveFor(target);
}

void changeStateAcross(FwState* target)
{
    enterFrom(leaveFor(target), target);
}

} // namespace FWK::detail

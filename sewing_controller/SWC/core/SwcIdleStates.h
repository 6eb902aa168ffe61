#pragma once
// Package-internal: the state tree of a sewing-controller statechart whose states are not built
// yet: a root whose one leaf takes no event, so that everything sent to it is discarded.
#include "framework/statecharts/FwStateMachine.h"

namespace SWC {

struct SwcIdleStates {
    SwcIdleStates() { root.setDefault(&idle); }
    SwcIdleStates(const SwcIdleStates&) = delete;
    SwcIdleStates& operator=(const SwcIdleStates&) = delete;

    FWK::CRootState root;
    FwLeafState idle{&root, &root};
};

} // namespace SWC

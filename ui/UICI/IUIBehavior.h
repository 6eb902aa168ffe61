#pragma once
// A thing that runs a statechart: after the tree is built it is bound to a thread and started.
// Thread: as IUIThing.
#include "ui/UICI/IUIThing.h"

class FwThread;

namespace UICI {

class IUIBehavior : public IUIThing {
public:
    // Binds the behaviour (and its child behaviours) to the thread and starts it; false when that
    // could not be done.
    virtual bool startOnThread(FwThread* thread) = 0;
    virtual void start() = 0;
};

} // namespace UICI

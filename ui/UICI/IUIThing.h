#pragma once
// A node of the UI application's thing tree, which follows the system manager's life cycle: the
// main application is the root and every thing passes each phase on to its children (their
// container, made on first use). Each phase's default only forwards to the children; a derived
// class decides in its overrides whether it works before or after them.
// Order of the phases: create, readConfiguration, resolveRelations, then (behaviours)
// startOnThread and initialize, start, deInitialize, terminate.
// Thread: the thread that calls (the UI thread in this system); no locks.
#include "ui/UICI/CUIConfirmationTokenHandle.h"

namespace UICI {

class CUIThingContainer;

class IUIThing {
public:
    IUIThing() = default;
    // Terminates and deletes the children container, if there is one.
    virtual ~IUIThing();

    IUIThing(const IUIThing&) = delete;
    IUIThing& operator=(const IUIThing&) = delete;

    // The children's results (true for no children).
    virtual bool create();
    // Each passes a copy of the handle to the children and drops its own: the step completes when
    // the last child has dropped its copy (at once without children).
    virtual void deInitialize(CUIConfirmationTokenHandle handle);
    virtual void initialize(CUIConfirmationTokenHandle handle);
    virtual bool readConfiguration();
    virtual bool resolveRelations();
    virtual void terminate();

    // The children container, created empty on the first call and owned by the thing. The
    // container does not own the children it is given.
    CUIThingContainer* getThingContainer();

private:
    CUIThingContainer* m_children = nullptr;
};

} // namespace UICI

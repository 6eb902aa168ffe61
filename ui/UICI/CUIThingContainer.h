#pragma once
// The children of a thing: every child in the things list, the behaviours among them also in the
// behaviours list, both in insertion order. Each life-cycle operation goes over its list from the
// first child to the last and visits every child even after a failure. The container neither owns
// nor counts its children; their owners delete them. It is reusable after terminate, which
// empties both lists.
// Thread: the thread that calls; no locks.
#include "ui/UICI/IUIBehavior.h"

#include <cstddef>
#include <vector>

namespace UICI {

class CUIThingContainer : public IUIBehavior {
public:
    // A null thing, or one already added, is a fatal error.
    void addThing(IUIThing* thing);

    // Over the things: true when every child returned true.
    bool create() override;
    bool readConfiguration() override;
    bool resolveRelations() override;
    // Over the things, each given a copy of the handle; the container's own handle goes after the
    // loop, so the step completes when the last child drops its copy (at once without children).
    void initialize(CUIConfirmationTokenHandle handle) override;
    void deInitialize(CUIConfirmationTokenHandle handle) override;
    // Over the things, then both lists are emptied.
    void terminate() override;
    // Over the behaviours: true when every child returned true.
    bool startOnThread(FwThread* thread) override;
    void start() override;

    std::size_t getThingCount() const { return m_things.size(); }
    std::size_t getBehaviorCount() const { return m_behaviors.size(); }

private:
    std::vector<IUIBehavior*> m_behaviors;
    std::vector<IUIThing*> m_things;
};

} // namespace UICI

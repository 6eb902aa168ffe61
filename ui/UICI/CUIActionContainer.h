#pragma once
// An action that executes its actions in the order they were added, each held by one reference.
// It is also a thing of the tree: create takes a reference on the container itself and terminate
// drops it. When its count falls to 0 it is not deleted (its owner deletes it): it releases its
// actions and stays usable, empty.
// Thread: the UI thread.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

#include <cstddef>
#include <vector>

namespace UICI {

class CUIActionContainer : public IUIAction, public IUIThing {
public:
    CUIActionContainer() = default;
    // Releases the actions still held.
    ~CUIActionContainer() override;

    // A null action is a fatal error; an action already held is not added again.
    void addAction(IUIAction* action);

    void execute(float argument) override;
    // Releases every action and empties the list; the container itself lives on.
    void destroySelf() override;

    // The container's own reference, held from create to terminate.
    bool create() override;
    void terminate() override;

    std::size_t getActionCount() const { return m_actions.size(); }

protected:
    void releaseActions();

private:
    std::vector<IUIAction*> m_actions;
};

} // namespace UICI

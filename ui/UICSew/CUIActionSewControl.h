#pragma once
// The base of the sewing screens' controller actions: each hands one user request to the sewing
// UI controller, which posts the matching event to its statechart. The base holds the controller
// and takes part in the sub-application's thing life cycle; its own execute does nothing.
// Thread: the UI thread. Counted: create takes a reference on the action, terminate lets it go,
// so that it lives as long as the sub-application; widgets that bind it hold their own.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

namespace UICSew {

class CUICSewControl;

class CUIActionSewControl : public UICI::IUIThing, public UICI::IUIAction {
public:
    // A null controller is a programming error (assertion).
    explicit CUIActionSewControl(CUICSewControl* control);
    ~CUIActionSewControl() override = default;

    // Takes the action's reference.
    bool create() override;
    // True when the message-bus manager exists and has its bus; otherwise a FatalError trace
    // "CUIActionSewControl: no MSBI::IMsgBusMGR available!" on the "UICSew" channel and false.
    bool resolveRelations() override;
    // Lets go of the reference taken by create.
    void terminate() override;

    // Nothing: each controller action defines its own.
    void execute(float argument) override;

    CUICSewControl* getControl() const { return m_control; }

private:
    CUICSewControl* m_control;
};

} // namespace UICSew

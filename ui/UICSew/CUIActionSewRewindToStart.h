#pragma once
// Takes the needle back to the start of the pattern or combination: asks the sewing controller
// over the message bus.
// Thread: the UI thread; the sewing controller handles the message on its own thread. Counted:
// create takes a reference on the action, terminate lets it go, so that it lives as long as the
// sub-application; widgets that bind it hold their own.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

namespace UICSew {

class CUIActionSewRewindToStart : public UICI::IUIThing, public UICI::IUIAction {
public:
    CUIActionSewRewindToStart() = default;
    ~CUIActionSewRewindToStart() override = default;

    // Takes the action's reference.
    bool create() override;
    // True when the message bus is there; otherwise a FatalError trace
    // "CUIActionSewRewindToStart: no MSBI::IMsgBusMGR available!" on the "UICSew" channel and false.
    bool resolveRelations() override;
    // Lets go of the reference taken by create.
    void terminate() override;

    // Sends the message; the argument is not used.
    void execute(float argument) override;
};

} // namespace UICSew

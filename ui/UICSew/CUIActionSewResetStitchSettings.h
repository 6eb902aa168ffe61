#pragma once
// Resets the stitch settings to the factory's: asks the sewing controller over the message bus to
// reset the USER and TEMP layers (layer USER, second value 1).
// Thread: the UI thread; the sewing controller handles the message on its own thread. Counted:
// create takes a reference on the action, terminate lets it go, so that it lives as long as the
// sub-application; widgets that bind it hold their own.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

namespace UICSew {

class CUIActionSewResetStitchSettings : public UICI::IUIThing, public UICI::IUIAction {
public:
    CUIActionSewResetStitchSettings() = default;
    ~CUIActionSewResetStitchSettings() override = default;

    // Takes the action's reference.
    bool create() override;
    // True when the message bus is there, else false.
    bool resolveRelations() override;
    // Lets go of the reference taken by create.
    void terminate() override;

    // Sends the message; the argument is not used.
    void execute(float argument) override;
};

} // namespace UICSew

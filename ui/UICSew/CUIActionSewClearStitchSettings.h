#pragma once
// Clears the stitch settings the user made: asks the sewing controller over the message bus to
// reset the TEMP layer, for the whole combination while all of its patterns are selected (second
// value 0), else for the selected pattern (1).
// Thread: the UI thread; the sewing controller handles the message on its own thread. Counted:
// create takes a reference on the action, terminate lets it go, so that it lives as long as the
// sub-application; widgets that bind it hold their own.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

#include <cstdint>

namespace UICSew {

class CUICSewControl;

class CUIActionSewClearStitchSettings : public UICI::IUIThing, public UICI::IUIAction {
public:
    // The controller whose combination preview tells whether all patterns are selected; null
    // counts as not all selected.
    explicit CUIActionSewClearStitchSettings(CUICSewControl* control);
    ~CUIActionSewClearStitchSettings() override = default;

    // Takes the action's reference.
    bool create() override;
    // True when the message bus is there, else false.
    bool resolveRelations() override;
    // Lets go of the reference taken by create.
    void terminate() override;

    // Sends the message; the argument is not used.
    void execute(float argument) override;

    // 0 while every pattern of the combination is selected, else 1.
    std::int32_t scopeValue() const;

private:
    CUICSewControl* m_control;
};

} // namespace UICSew

/*
 * Passes the selection and three mode flags to the shared tracking routine, which does the
 * geometry. apply() and undo() both go through track() and differ in the inverse flag. A derived
 * command varies the name through the constructor and the mode through tracksFabricFeed().
 */
#include "stitch_processor/USP/editing/CECtrackSelection.h"

#include "stitch_processor/USP/editing/EditCommandTracking.h"

namespace USP {

CECtrackSelection::CECtrackSelection() : CECtrackSelection("track selection") {}

CECtrackSelection::CECtrackSelection(const char* name) : AEditCommand(name)
{
    // The old and new rectangles start out equal, so the default transformation moves nothing.
    record("SingleElementMove", true);
    record("OldLeft", -1.0);
    record("OldTop", -1.0);
    record("OldRight", 1.0);
    record("OldBottom", 1.0);
    record("NewLeft", -1.0);
    record("NewTop", -1.0);
    record("NewRight", 1.0);
    record("NewBottom", 1.0);
}

bool CECtrackSelection::checkState()
{
    return hasCombinationAndHomogeneousSelection();
}

bool CECtrackSelection::track(bool inverse)
{
    const bool feed = tracksFabricFeed();
    // For feeds the flag is forced to true and the argument is not read.
    const bool singleElementMove = feed || getArgument("SingleElementMove")->getBool();
    return tracking::track(*this, getSelection(), {feed, singleElementMove, inverse});
}

bool CECtrackSelection::apply()
{
    if (!canApply()) {
        reportError(kErrorInvalidState, "CECtrackSelection::apply() --> ! canApply()");
        return false;
    }
    if (!track(false)) {
        reportError(kErrorFailed, "CECtrackSelection::apply()");
        return false;
    }
    return true;
}

bool CECtrackSelection::undo()
{
    if (!canUndo()) {
        return false;
    }
    return track(true);
}

} // namespace USP

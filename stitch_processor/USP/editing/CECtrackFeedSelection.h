#pragma once
// The edit command "track feed selection": "track selection" on the (FFX, Y) pairs of the
// selected actions, without its rules for a segment's first action and for "SingleElementMove"
// (declared, not read).
// Thread: the sewing controller's; made by the edit-command factory, run by the editor.
#include "stitch_processor/USP/editing/CECtrackSelection.h"

namespace USP {

class CECtrackFeedSelection : public CECtrackSelection {
public:
    CECtrackFeedSelection() : CECtrackSelection("track feed selection") {}

    EditCommandPtr clone() const override { return cloneAs<CECtrackFeedSelection>(); }

protected:
    bool tracksFabricFeed() const override { return true; }
};

} // namespace USP

#pragma once
// A gesture callback: what a widget runs for each zoom, rotate, pan or tap gesture.
// Thread: UI thread. Created with new from the small-object pool; the last release deletes it.
#include "ui/UIF/IUIFReferenceCounted.h"

namespace UIF {

class CUIFGesture;
class CUIFWidget;

class IUIFActionGestureCB : public IUIFReferenceCounted {
public:
    // Does nothing.
    virtual void onGesture(CUIFWidget* sender, const CUIFGesture& gesture);
};

} // namespace UIF

#pragma once
// A click callback: what a widget runs when it is clicked, shown or hidden, or when its timer
// fires. Widgets that keep a callback hold one reference on it.
// Thread: UI thread. Created with new from the small-object pool; the last release deletes it.
#include "ui/UIF/IUIFReferenceCounted.h"

namespace UIF {

class CUIFWidget;

class IUIFActionCB : public IUIFReferenceCounted {
public:
    // sender: the widget that fires the action, or null when a timer fires it.
    virtual void run(CUIFWidget* sender) = 0;
    IUIFActionCB* asActionCB() override { return this; }
};

} // namespace UIF

#pragma once
// The root of the kit's object tree: it covers the whole screen, holds every top-level window
// and widget as a child, owns the input focus and the pointer capture and routes the kit
// messages. What stands here is what the things call; the routing, the focus and capture
// bookkeeping and the message loop come with the kit's window layer.
// Thread: UI thread. Created by the platform adapter and published through
// GkThing::SetPresentationManager; it owns its children.
#include "gui_kit/core/GkThing.h"

class GkPresentationManager : public GkThing {
public:
    explicit GkPresentationManager(const GkRectangle& screen);

    // A thing left the tree: the references into its subtree are dropped.
    void ThingRemoved(GkThing* thing);
    // Makes the thing current and the input focus.
    void MoveFocusTo(GkThing* thing);
    // Routes the pointer to the thing until it releases it.
    void CapturePointer(GkThing* thing);
    void ReleasePointer(GkThing* thing);
};

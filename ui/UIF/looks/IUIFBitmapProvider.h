#pragma once
// A counted source of a picture for widgets: it hands out a GUI-kit bitmap, draws it into a
// widget, can drop its decoded pixels, and for animated pictures lets subscribers play, pause and
// scrub (IUIFBitmapCB).
// Thread: UI thread. From the small-object pool; the last release deletes it.
#include "gui_kit/core/GkRectangle.h"
#include "ui/UIF/IUIFReferenceCounted.h"

struct GkBitmap;
class GkThing;

namespace UIF {

class CUIFPlacement;
class IUIFBitmapCB;

class IUIFBitmapProvider : public IUIFReferenceCounted {
public:
    virtual bool isAnimated() { return false; }
    // Draws the picture into the widget (drawn inside the widget's drawing pass). The picture is
    // placed in `area` with the placement, which shrinks `remaining` (may be null) when it
    // consumes space. drawMode 0 plain, 1 the screen's effect 1, 2 dimmed (effect 3), 3 tiled
    // from the area's top-left corner over the widget's clip rectangle. Without a picture it
    // calls drawWithoutBitmap.
    virtual void draw(GkThing* widget, const CUIFPlacement& placement, int drawMode, const GkRectangle& area,
                      GkRectangle* remaining);
    virtual void drawWithoutBitmap(GkThing* widget);
    // Frees the decoded pixels; the next getBitmap decodes again. The default has none to free.
    virtual void unload() {}
    // The picture, or null when there is none.
    virtual const GkBitmap* getBitmap() = 0;
    // A subscriber was added (IUIFBitmapCB::subscribe).
    virtual void onSubscribed(IUIFBitmapCB* subscriber);
    virtual void togglePlay(IUIFBitmapCB* subscriber);
    // Moves an animation to another frame: by `value` pixels of a pointer move when relative,
    // else to frame `value`. True when the frame shown changed.
    virtual bool scrub(IUIFBitmapCB* subscriber, bool relative, int value);
};

} // namespace UIF

#pragma once
// A counted source of a picture for widgets: it hands out a GUI-kit bitmap and can drop its
// decoded pixels. Only what the picture descriptors use is declared so far; drawing into a
// widget, animation and subscriptions join these operations with the providers themselves.
// Thread: UI thread. From the small-object pool; the last release deletes it.
#include "ui/UIF/IUIFReferenceCounted.h"

struct GkBitmap;

namespace UIF {

class IUIFBitmapProvider : public IUIFReferenceCounted {
public:
    // Frees the decoded pixels; the next getBitmap decodes again. The default has none to free.
    virtual void unload() {}
    // The picture, or null when there is none.
    virtual const GkBitmap* getBitmap() = 0;
};

} // namespace UIF

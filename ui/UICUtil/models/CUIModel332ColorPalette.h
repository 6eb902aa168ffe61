#pragma once
// A presentation model that paints the 256 colour codes of the 8-bit 3-3-2 scheme (three bits of
// red in the high bits, three of green, two of blue) as a 16 x 16 grid into the widget it is bound
// to: code 0 at the top left, codes rising to the right and then downwards, 255 at the bottom
// right. It has no picture: its bitmap provider is an owner-drawn CDrawer.
// Life: counted; the model holds its drawer with one reference, the drawer points back uncounted.
// Thread: the UI thread.
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"

class GkThing;

namespace UICUtil {

class CUIModel332ColorPalette : public UIF::CUIFPresentationModel {
public:
    class CDrawer;

    CUIModel332ColorPalette();
    ~CUIModel332ColorPalette() override;

    // The drawer.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // Paints the grid over the widget's client rectangle: cells of a sixteenth of its width and
    // height (truncated), each one pixel wider and taller than the pitch so that the next cell
    // overdraws the shared edge, filled with its code's colour and outlined in black. A null
    // widget draws nothing.
    virtual void draw(GkThing* widget);

private:
    CDrawer* m_drawer;
};

// No bitmap: the widget calls drawWithoutBitmap, which paints the model's grid.
class CUIModel332ColorPalette::CDrawer : public UIF::IUIFBitmapProvider {
public:
    // A null model is a programming error (assertion).
    explicit CDrawer(CUIModel332ColorPalette* model);

    void drawWithoutBitmap(GkThing* widget) override;
    const GkBitmap* getBitmap() override { return nullptr; }

private:
    CUIModel332ColorPalette* m_model;
};

} // namespace UICUtil

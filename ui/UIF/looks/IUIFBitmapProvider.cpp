/*
 * Draws a provider's bitmap into a widget, either once at its placed position with a screen effect
 * or repeated as tiles, and gives the animation hooks defaults that do nothing. The bitmap is
 * fetched first because its size feeds the placement.
 */
#include "ui/UIF/looks/IUIFBitmapProvider.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"
#include "ui/UIF/widgets/CUIFPlacement.h"

namespace UIF {

namespace {

constexpr int kBitmapProviderTiled = 3;

// The screen's bitmap effect for a draw mode: 1 keeps 1, 2 is the dimmed (grey-scale) effect 3.
int bitmapProviderEffect(int drawMode)
{
    switch (drawMode) {
    case 1:
        return 1;
    case 2:
        return 3;
    default:
        return 0;
    }
}

} // namespace

void IUIFBitmapProvider::draw(GkThing* widget, const CUIFPlacement& placement, int drawMode, const GkRectangle& area,
                              GkRectangle* remaining)
{
    const GkBitmap* bitmap = getBitmap();
    if (bitmap == nullptr) {
        drawWithoutBitmap(widget);
        return;
    }
    GkScreen* screen = GkThing::GetScreen();
    // Placement runs before the screen and widget checks, and for tiled drawing too, so
    // `remaining` is handed to it even when nothing is drawn afterwards.
    const GkRectangle placed = placement.place(area, static_cast<std::int16_t>(bitmap->width),
                                               static_cast<std::int16_t>(bitmap->height), remaining);
    if (screen == nullptr || widget == nullptr) {
        return;
    }
    if (drawMode == kBitmapProviderTiled) {
        // An empty bitmap would never step on.
        if (bitmap->width == 0 || bitmap->height == 0) {
            return;
        }
        const GkRectangle& clip = widget->ClipRect();
        // Tiles start at the area's corner, not at the placed one, and the clip edges are
        // inclusive: a bitmap 20 wide from left 5 with clip right 45 is drawn at 5, 25 and 45.
        for (int y = area.top; y <= clip.bottom; y += bitmap->height) {
            for (int x = area.left; x <= clip.right; x += bitmap->width) {
                screen->Bitmap(widget, GkPosition(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), bitmap,
                               false);
            }
        }
        return;
    }
    screen->BitmapWithEffect(widget, GkPosition(placed.left, placed.top), bitmap, bitmapProviderEffect(drawMode),
                             false);
}

void IUIFBitmapProvider::drawWithoutBitmap(GkThing*) {}

void IUIFBitmapProvider::onSubscribed(IUIFBitmapCB*) {}

void IUIFBitmapProvider::togglePlay(IUIFBitmapCB*) {}

bool IUIFBitmapProvider::scrub(IUIFBitmapCB*, bool, int)
{
    return false;
}

} // namespace UIF

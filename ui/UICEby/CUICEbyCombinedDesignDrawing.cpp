/*
 * Turns the stitches of the designs into lines, dots and rings, either straight on a widget or in
 * an off-screen bitmap. Drawing and picture making both collect the stop layers of a design and
 * pass them one by one to drawStopLayer, which does the geometry and the colours. Bitmap work is
 * bracketed by BeginDraw and EndDraw, and the bitmap is softened, blitted or encoded after
 * EndDraw. Finished widget drawings are kept in m_cachedDrawings, oldest first, and reused while
 * size and transform match. The picture functions bypass that list and return the encoded image as
 * a parameter, which has no value when the picture cannot be made.
 */
#include "ui/UICEby/CUICEbyCombinedDesign.h"

#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IDesign.h"
#include "machine/UEPI/IDesignIterator.h"
#include "machine/UEPI/IStitchCoord.h"
#include "machine/UEPI/IStitchIterator.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IStopLayerIterator.h"
#include "machine/UEPI/IThreadData.h"
#include "machine/UEPI/IUepMGR.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyCombinedDesignDrawer.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/CViewTransform.h"
#include "ui/UICEby/UICEbyTrace.h"
#include "ui/UIF/looks/CUIFBitmapDrawer.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "parameters/PARI/CVariant.h"
#include "framework/BTI/CByteArray.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace UICEby {

namespace {

// KVD_THUMBNAIL: the picture of a catalog entry or of the designs.
constexpr std::uint16_t kEbyThumbnailId = 44;
// At most this many cached drawings are kept.
constexpr std::size_t kMaxCachedDrawings = 3;
// The pictures of renderDesignBitmap: the side limit of the pixel drawer, and the 16-bit length
// with which a parameter's byte array travels.
constexpr std::int32_t kMaxPictureSide = 1000;
constexpr std::uint32_t kMaxPictureBytes = 0xFFFF;
constexpr std::uint32_t kDrawingWhite = 0x00FFFFFF;
// Not highlighted stitches.
constexpr std::uint32_t kDrawingGrey = 0x00C8C8C8;
// A light thread that stays light after darkening is drawn in this instead.
constexpr std::uint32_t kDrawingPaleThread = 0x00D2D2E6;
// The ends of runs in the zoomed drawing.
constexpr std::uint32_t kDrawingRunEndMark = 0x00BF0000;

// Drops the top byte, so that the result has the 0x00RRGGBB form of the colour constants above.
std::uint32_t drawingRgbOf(const UIF::CUIFColor& colour)
{
    return colour.getValue() & 0x00FFFFFFU;
}

// The line colour of a thread colour: highlighted, light threads are darkened so that they show on
// the white fabric; not highlighted, grey.
std::uint32_t drawingLineColour(UEPI::IThreadData* thread, bool highlighted)
{
    if (!highlighted) {
        return kDrawingGrey;
    }
    // A missing thread counts as 0, 0, 0 and is therefore drawn black when highlighted.
    const int red = thread != nullptr ? thread->getRed() : 0;
    const int green = thread != nullptr ? thread->getGreen() : 0;
    const int blue = thread != nullptr ? thread->getBlue() : 0;
    UIF::CUIFColor colour(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                          static_cast<std::uint8_t>(blue), 0);
    // The limit is on the sum of the channels: 255, 255, 160 gives 670 and keeps its colour, while
    // 230, 230, 230 gives 690 and is darkened.
    if (red + green + blue <= 670) {
        return drawingRgbOf(colour);
    }
    colour.changeLightness(-50);
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    colour.getRgb(r, g, b);
    // The replacement colour has the channels 210, 210 and 230, whose sum of 650 is just what this
    // test still accepts.
    if (r + g + b > 650) {
        return kDrawingPaleThread;
    }
    return drawingRgbOf(colour);
}

// Splits the 0x00RRGGBB value into its channels, shifts the lightness by delta and packs it again;
// a negative delta darkens.
std::uint32_t drawingAdjusted(std::uint32_t rgb, int delta)
{
    UIF::CUIFColor colour(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                          static_cast<std::uint8_t>(rgb), 0);
    colour.changeLightness(delta);
    return drawingRgbOf(colour);
}

// True for a stitch at which the thread is trimmed. The line from such a stitch to the next one is
// left out, while the line leading up to it is still drawn.
bool drawingEndsRun(int function)
{
    return function == UEPI::eFunction_Trim || function == UEPI::eFunction_AutomaticTrim;
}

// Which edges of the box a point lies beyond: 1 left, 2 right, 4 above, 8 below.
int drawingOutcode(std::int32_t x, std::int32_t y, const GkRectangle& box)
{
    int code = 0;
    code |= x < box.left ? 1 : 0;
    code |= x > box.right ? 2 : 0;
    code |= y < box.top ? 4 : 0;
    code |= y > box.bottom ? 8 : 0;
    return code;
}

// Saturates instead of wrapping. A far point at 40000 becomes 32767 and stays on its side of the
// screen, where a bare cast would give -25536 and send the line the opposite way.
std::int16_t drawingClamp16(std::int32_t value)
{
    return static_cast<std::int16_t>(value < -32768 ? -32768 : (value > 32767 ? 32767 : value));
}

// Screen pixels for one design unit, measured along x: 1 screen unit for 2 design units gives 0.5.
// A result of 1.0 or more counts as zoomed in draw and drawStopLayer.
float drawingScaleOf(const CViewTransform& transform)
{
    return static_cast<float>(transform.screenUnitsX) / static_cast<float>(transform.designUnitsX);
}

// Replaces the content of the vector, so callers can reuse one vector from design to design. A
// null design or a missing iterator leaves it empty, and the caller's loop then draws nothing. The
// layer pointers are borrowed and must not be deleted by the caller.
void drawingStopLayersOf(UEPI::IDesign* design, std::vector<UEPI::IStopLayer*>& layers)
{
    layers.clear();
    if (design == nullptr) {
        return;
    }
    UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> iterator;
    design->getStopLayerIterator(iterator);
    if (iterator.get() == nullptr) {
        return;
    }
    while (UEPI::IStopLayer* layer = iterator.get()->next()) {
        layers.push_back(layer);
    }
}

// The softening pass of the artistic view: each inner pixel's channels become
// (4 x itself + left + right + above + below) / 8; the outermost rows and columns stay.
void drawingSoften(GkBitmap* bitmap)
{
    // A side of 3 is the least that has an inner pixel. Bitmaps of another depth or beyond the
    // drawer's side limit are left as drawn.
    if (bitmap == nullptr || bitmap->bitsPerPixel != 32 || bitmap->width < 3 || bitmap->height < 3 ||
        bitmap->width > UIF::CUIFBitmapDrawer::kMaxSide || bitmap->height > UIF::CUIFBitmapDrawer::kMaxSide) {
        return;
    }
    UIF::CUIFBitmapDrawer drawer(bitmap);
    drawer.blur();
}

} // namespace

// Paints the designs in list order, with the emphasised part held back to the end so that it lies
// on top. With the cache, a matching picture is blitted at once; otherwise the layers go into a
// new bitmap that is then shown. Without it, the layers go straight to the widget.
void CUICEbyCombinedDesign::draw(GkThing* widget, const CViewTransform& transform, bool useCache, bool allGrey,
                                 bool artistic)
{
    TCSI_ASSERT_AT(widget != nullptr, 1109);
    // From one pixel per unit upwards the cache is bypassed. The null bitmap then makes
    // drawStopLayer use the widget's own lines and mark the stitches with dots.
    if (drawingScaleOf(transform) >= 1.0F) {
        useCache = false;
    }
    if (useCache) {
        for (CCachedDrawing* cached : m_cachedDrawings) {
            if (cached->isValid(widget, transform)) {
                cached->blit(widget);
                return;
            }
        }
    }
    g_trace.line(TCSI::kTraceInfo, std::string("CUICEbyCombinedDesign::draw cached: ") + (useCache ? "1" : "0"));

    // begin shifts the transform it is given, so it works on this copy. Without the cache the copy
    // stays equal to the caller's transform.
    CViewTransform target = transform;
    GkBitmap* bitmap = nullptr;
    CCachedDrawing* drawing = nullptr;
    GkScreen* screen = GkThing::GetScreen();
    if (useCache) {
        // The oldest drawing goes first, however recently it was blitted, since a hit does not
        // reorder the list. Making room before the new one is added keeps the list at three or
        // fewer.
        while (m_cachedDrawings.size() >= kMaxCachedDrawings) {
            delete m_cachedDrawings.front();
            m_cachedDrawings.pop_front();
        }
        drawing = new CCachedDrawing;
        // The list owns the drawing from here on, even if begin gets no bitmap. Such an entry
        // fails isValid, so it is never blitted as a hit, and it is deleted by a later eviction or
        // clear.
        m_cachedDrawings.push_back(drawing);
        bitmap = drawing->begin(widget, target);
        if (bitmap == nullptr || screen == nullptr) {
            return;
        }
        screen->BeginDraw(widget, bitmap);
    }

    // Greying the others makes sense with a selection among several designs. With three designs
    // and selection 1, designs 0 and 2 are grey and design 1 keeps its thread colours; a lone
    // design is drawn in colour without this.
    const bool oneHighlighted = !m_stopLayerMode && m_selectedDesign >= 0 && getDesignCount() > 1;
    UEPI::IStopLayer* current = m_stopLayerMode ? getCurrentStopLayer() : nullptr;
    UEPI::IDesign* selected = oneHighlighted ? getSelectedDesign() : nullptr;
    // During design editing the selected design is not held back: it is drawn at its place in the
    // order, still highlighted.
    const bool holdSelected = oneHighlighted && !s_designEditing;
    UEPI::IStopLayer* heldLayer = nullptr;
    std::vector<UEPI::IStopLayer*> layers;
    const std::int32_t count = getDesignCount();
    for (std::int32_t index = 0; index < count; ++index) {
        UEPI::IDesign* design = getDesignAt(index);
        if (design == nullptr) {
            continue;
        }
        if (holdSelected && design == selected) {
            continue;
        }
        drawingStopLayersOf(design, layers);
        for (UEPI::IStopLayer* layer : layers) {
            bool highlighted = true;
            // In stop layer mode the current layer is set aside for the end and the rest are grey,
            // whichever design they belong to.
            if (m_stopLayerMode) {
                if (layer == current) {
                    heldLayer = layer;
                    continue;
                }
                highlighted = false;
            } else if (oneHighlighted) {
                highlighted = design == selected;
            }
            drawStopLayer(widget, target, layer, highlighted && !allGrey, bitmap);
        }
    }
    if (heldLayer != nullptr) {
        drawStopLayer(widget, target, heldLayer, !allGrey, bitmap);
    }
    if (holdSelected && selected != nullptr) {
        drawingStopLayersOf(selected, layers);
        for (UEPI::IStopLayer* layer : layers) {
            drawStopLayer(widget, target, layer, !allGrey, bitmap);
        }
    }

    if (useCache) {
        // The drawing has to be ended before the pixels are softened, and softened before the
        // blit, so that the widget and later cache hits show the finished picture.
        screen->EndDraw(bitmap);
        if (m_artisticView && artistic) {
            drawingSoften(bitmap);
        }
        drawing->blit(widget);
    }
}

// Draws one design in thread colours without the cache. Index -1 is passed on to getDesignAt and
// also brings the hoop, painted first so that the stitches lie over it. Other negative indexes
// draw nothing.
void CUICEbyCombinedDesign::drawDesign(GkThing* widget, const CViewTransform& transform, std::int32_t index)
{
    TCSI_ASSERT_AT(widget != nullptr, 1293);
    g_trace.line(TCSI::kTraceInfo, "CUICEbyCombinedDesign::drawDesign: " + std::to_string(index));
    UEPI::IDesign* design = index == -1 ? getDesignAt(-1) : (index < 0 ? nullptr : getDesignAt(index));
    if (design == nullptr) {
        return;
    }
    if (index == -1 && m_hoop != nullptr) {
        m_hoop->drawHoop(widget, transform, 3);
    }
    std::vector<UEPI::IStopLayer*> layers;
    drawingStopLayersOf(design, layers);
    for (UEPI::IStopLayer* layer : layers) {
        drawStopLayer(widget, transform, layer, true, nullptr);
    }
}

// Walks the stitches of one layer and joins each needle point to the one before it, leaving out
// what cannot be seen. When a bitmap is given, the transform must already be relative to the
// bitmap's corner, as begin and renderDesignBitmap arrange. A null widget or layer, a missing
// screen or an empty clip box draws nothing.
void CUICEbyCombinedDesign::drawStopLayer(GkThing* widget, const CViewTransform& transform, UEPI::IStopLayer* stopLayer,
                                          bool highlighted, GkBitmap* bitmap)
{
    if (widget == nullptr || stopLayer == nullptr) {
        return;
    }
    GkScreen* screen = GkThing::GetScreen();
    if (screen == nullptr) {
        return;
    }
    // The edges are inclusive, hence the last column and row of the bitmap are its size minus 1.
    const GkRectangle clip = bitmap != nullptr ? GkRectangle(0, 0, static_cast<std::int16_t>(bitmap->width - 1),
                                                             static_cast<std::int16_t>(bitmap->height - 1))
                                               : widget->ClipRect();
    if (clip.IsEmpty()) {
        return;
    }
    const std::int32_t type = getStopLayerType(stopLayer);
    const bool stones = isStoneLayerType(type);
    const float scale = drawingScaleOf(transform);
    std::int32_t stoneRadius = 1;
    if (stones) {
        static constexpr float kStoneUnits[] = {10.0F, 14.0F, 15.0F, 20.0F};
        // The table is indexed by the distance from kLayerStone, so the stone types must be four
        // consecutive values in this order. At scale 0.5 the third gives 7.5, cut to 7; tiny
        // scales are raised to 1 so that a stone stays visible.
        stoneRadius = static_cast<std::int32_t>(scale * kStoneUnits[type - kLayerStone]);
        stoneRadius = stoneRadius < 1 ? 1 : stoneRadius;
    }

    const UEPI::CDesignRect extent = stopLayer->getExtent(true);
    std::int32_t ax = 0;
    std::int32_t ay = 0;
    std::int32_t bx = 0;
    std::int32_t by = 0;
    transform.designToScreen(extent.left, extent.top, ax, ay);
    transform.designToScreen(extent.right, extent.bottom, bx, by);
    // Skips the whole layer when its box misses the clip box. Minimum and maximum are taken
    // because the transform may swap the order of the corners.
    if (std::max(ax, bx) < clip.left || std::min(ax, bx) > clip.right || std::max(ay, by) < clip.top ||
        std::min(ay, by) > clip.bottom) {
        return;
    }

    const GkRectangle& widgetRect = widget->RealRect();
    // In a widget under 140 pixels both ways, just the points falling on the same pixel are
    // merged; in larger ones, steps of up to one pixel along both axes are merged too.
    const std::int32_t minStep =
        (widgetRect.right - widgetRect.left + 1 < 140 && widgetRect.bottom - widgetRect.top + 1 < 140) ? 0 : 1;

    const std::uint32_t line = drawingLineColour(stopLayer->getThreadData(), highlighted);
    const bool zoomed = scale >= 1.0F;
    // The thread relief needs a scale from 0.3 up to but not including 1.0, and further below also
    // a bitmap. Outside that range the lines are plain.
    const bool artisticDrawing = m_artisticView && scale >= 0.3F && !zoomed;
    const std::uint32_t shade = drawingAdjusted(line, artisticDrawing ? -45 : -30);
    const std::uint32_t light = drawingAdjusted(line, artisticDrawing ? 25 : 10);
    const bool relief = artisticDrawing && bitmap != nullptr;
    const bool screenLines = zoomed && bitmap == nullptr;
    const GkDrawColor lineColour(line, line, GkDrawColor::kFill);
    const GkDrawColor markColour(kDrawingRunEndMark, kDrawingRunEndMark, GkDrawColor::kFill);

    // Pixel lines go into the bitmap, or into the screen's rows over the clip box (whose own
    // origin is the box's corner).
    UIF::CUIFBitmapDrawer* pixels = nullptr;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    if (!screenLines) {
        if (bitmap != nullptr) {
            pixels = new UIF::CUIFBitmapDrawer(bitmap);
        } else {
            GkRectangle area = clip;
            // The pixel drawer handles a limited side, so a larger clip box is cut at its right
            // and bottom. The upper left corner stays, and with it the origin subtracted in
            // pixelLine.
            if (area.right - area.left >= UIF::CUIFBitmapDrawer::kMaxSide) {
                area.right = static_cast<std::int16_t>(area.left + UIF::CUIFBitmapDrawer::kMaxSide - 1);
            }
            if (area.bottom - area.top >= UIF::CUIFBitmapDrawer::kMaxSide) {
                area.bottom = static_cast<std::int16_t>(area.top + UIF::CUIFBitmapDrawer::kMaxSide - 1);
            }
            pixels = new UIF::CUIFBitmapDrawer(screen, area);
            originX = area.left;
            originY = area.top;
        }
    }
    // To be called when screenLines is false, since pixels is null otherwise. With the area's left
    // at 100, a screen x of 130 becomes column 30.
    auto pixelLine = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour) {
        pixels->drawLine(drawingClamp16(x1 - originX), drawingClamp16(y1 - originY), drawingClamp16(x2 - originX),
                         drawingClamp16(y2 - originY), colour);
    };
    auto circle = [&](std::int32_t x, std::int32_t y, std::int32_t radius, const GkDrawColor& colour,
                      std::int32_t width) {
        screen->Circle(widget, drawingClamp16(x), drawingClamp16(y), drawingClamp16(radius), colour,
                       drawingClamp16(width));
    };

    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    stopLayer->getStitchIterator(stitches);
    if (stitches.get() == nullptr) {
        // The pixel drawer is a plain pointer, so each way out from here on has to delete it.
        delete pixels;
        return;
    }
    bool havePrevious = false;
    std::int32_t px = 0;
    std::int32_t py = 0;
    bool previousEndsRun = false;
    bool broken = false;
    while (UEPI::IStitchCoord* stitch = stitches.get()->next()) {
        const bool needle = stitch->isStitch();
        const int function = stitch->getFunction();
        float fx = 0.0F;
        float fy = 0.0F;
        stitch->getPosition(fx, fy);
        std::int32_t x = 0;
        std::int32_t y = 0;
        transform.designToScreen(static_cast<std::int32_t>(fx), static_cast<std::int32_t>(fy), x, y);
        // The first needle point merely sets the start; coordinates before it are skipped, so no
        // line leads in from them.
        if (!havePrevious) {
            if (!needle) {
                continue;
            }
            havePrevious = true;
            px = x;
            py = y;
            previousEndsRun = drawingEndsRun(function);
            if (stones) {
                circle(x, y, stoneRadius, lineColour, 0);
            }
            if (screenLines && drawingOutcode(x, y, clip) == 0) {
                circle(x, y, 2, lineColour, 1);
                if (highlighted && previousEndsRun) {
                    circle(x, y, 4, markColour, 1);
                }
            }
            continue;
        }
        // In a paint layer a coordinate without a needle point interrupts the line. In other
        // layers it is bridged: needle A, jump, needle B still gives a line from A to B, because
        // the previous point moves at needle points alone.
        if (!needle && type == kLayerPaint) {
            broken = true;
        }
        // The previous point is kept, so small steps add up instead of vanishing: with a minStep
        // of 1 and x at 10, 11 and 12 in one row, 11 is passed over and the line runs from 10 to
        // 12.
        if (std::abs(x - px) <= minStep && std::abs(y - py) <= minStep) {
            continue;
        }
        const int previousCode = drawingOutcode(px, py, clip);
        const int code = drawingOutcode(x, y, clip);
        // A shared bit means that both ends lie beyond the same edge, so the line cannot touch the
        // box. With a box from 0 to 99, x at -20 and -5 gives 1 and 1 and is skipped; -5 and 105
        // gives 1 and 2 and is kept. The previous point still advances, or the next line would
        // start at the wrong stitch.
        if ((previousCode & code) != 0) {
            if (needle) {
                px = x;
                py = y;
                previousEndsRun = drawingEndsRun(function);
                broken = false;
            }
            continue;
        }
        if (needle && !previousEndsRun && !broken && !stones) {
            if (screenLines) {
                widget->DrawLine(drawingClamp16(px), drawingClamp16(py), drawingClamp16(x), drawingClamp16(y),
                                 lineColour, 1);
            } else {
                pixelLine(px, py, x, y, line);
                if (relief) {
                    // The thread is made two pixels wide by a second line, below a flat stitch and
                    // to the right of a steeper one. For 10,10 to 20,10 the second line runs one
                    // row lower, the dark pixels are 10,10 and 10,11, and the light ones 12,10 and
                    // 12,11.
                    const std::int32_t sx = std::abs(y - py) < 3 ? 0 : 1;
                    const std::int32_t sy = sx == 0 ? 1 : 0;
                    pixelLine(px + sx, py + sy, x + sx, y + sy, line);
                    pixelLine(px, py, px, py, shade);
                    pixelLine(px + sx, py + sy, px + sx, py + sy, shade);
                    const std::int32_t ex = x > px ? 2 : (x < px ? -2 : 0);
                    const std::int32_t ey = y > py ? 2 : (y < py ? -2 : 0);
                    pixelLine(px + ex, py + ey, px + ex, py + ey, light);
                    pixelLine(px + ex + sx, py + ey + sy, px + ex + sx, py + ey + sy, light);
                }
            }
        }
        if (needle && stones) {
            circle(x, y, stoneRadius, lineColour, 0);
        }
        // Marks a special stitch with a ring, with or without a needle point. At scale 0.5 the
        // outer radius is 20, the inner 7 and the ring width 13.
        if (!zoomed && function == UEPI::eFunction_Special) {
            const auto outer = static_cast<std::int32_t>(scale * 40.0F);
            const auto inner = static_cast<std::int32_t>(scale * 15.0F);
            circle(x, y, outer, lineColour, outer - inner);
        }
        // Just a needle point becomes the start of the next line, and it also ends an interruption
        // of a paint layer.
        if (needle) {
            if (screenLines && code == 0) {
                circle(x, y, 2, lineColour, 1);
                if (highlighted && drawingEndsRun(function)) {
                    circle(x, y, 4, markColour, 1);
                }
            }
            px = x;
            py = y;
            previousEndsRun = drawingEndsRun(function);
            broken = false;
        }
    }
    delete pixels;
}

// Deleting a drawing gives its bitmap back to the cache. The list is emptied as well, so that draw
// does not meet deleted entries.
void CUICEbyCombinedDesign::clearCachedDrawings()
{
    for (CCachedDrawing* drawing : m_cachedDrawings) {
        delete drawing;
    }
    m_cachedDrawings.clear();
}

// Renders a design, or the one getDesignAt gives for -1 when design is null, in thread colours on
// white. The result carries the thumbnail id in each case, so callers have to look for a value to
// know whether there is a picture.
PARI::ParameterPtr CUICEbyCombinedDesign::renderDesignBitmap(std::int32_t width, std::int32_t height,
                                                             UEPI::IDesign* design, bool asBmp)
{
    // One zero side replaces both: 0 by 200 takes the default width and the default height.
    if (width == 0 || height == 0) {
        width = s_defaultBitmapWidth;
        height = s_defaultBitmapHeight;
    }
    UEPI::IDesign* shown = design != nullptr ? design : getDesignAt(-1);
    GkScreen* screen = GkThing::GetScreen();
    if (shown == nullptr || screen == nullptr || width < 3 || height < 3 || width > kMaxPictureSide ||
        height > kMaxPictureSide) {
        return PARI::ParameterPtr(new PARI::CParameter(kEbyThumbnailId));
    }
    const UEPI::CDesignRect extent = shown->getExtent(true);
    CViewTransform transform;
    // The box from 1 to the side minus 2 leaves a border of one pixel. For a width of 100 the
    // design lies in columns 1 to 98, and a side of 3 leaves a single column, hence the lower
    // limit above.
    transform.fit(extent.left, extent.top, extent.right, extent.bottom, 1, 1, width - 2, height - 2, true);
    GkBitmap* bitmap =
        screen->CreateBitmap(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), false);
    if (bitmap == nullptr) {
        return PARI::ParameterPtr(new PARI::CParameter(kEbyThumbnailId));
    }
    // The drawing calls need a widget, so a temporary panel of the picture's size at 0, 0 stands
    // in. It has to live until EndDraw.
    auto* panel = new UIF::CUIFPanel(0, 0, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0, 0);
    screen->BeginDraw(panel, bitmap);
    panel->DrawRectangle(GkRectangle(0, 0, static_cast<std::int16_t>(width - 1), static_cast<std::int16_t>(height - 1)),
                         GkDrawColor(kDrawingWhite, kDrawingWhite, GkDrawColor::kFill), 0);
    std::vector<UEPI::IStopLayer*> layers;
    drawingStopLayersOf(shown, layers);
    for (UEPI::IStopLayer* layer : layers) {
        drawStopLayer(panel, transform, layer, true, bitmap);
    }
    screen->EndDraw(bitmap);
    delete panel;
    std::uint32_t size = 0;
    std::unique_ptr<std::uint8_t[]> bytes = asBmp ? UIF::CUIFStreamedBitmapProvider::encodeBmp(bitmap, size)
                                                  : UIF::CUIFStreamedBitmapProvider::encodeRaw(bitmap, size);
    // The encoded bytes are a buffer of their own, so the bitmap can go before they are checked.
    // It was created here and does not pass through the bitmap cache.
    screen->DestroyBitmap(bitmap);
    if (!bytes || size == 0 || size > kMaxPictureBytes) {
        g_trace.line(TCSI::kTraceWarning, "CUICEbyCombinedDesign: the design picture of " + std::to_string(width) +
                                              " x " + std::to_string(height) + " could not be encoded");
        return PARI::ParameterPtr(new PARI::CParameter(kEbyThumbnailId));
    }
    auto array = std::make_unique<BTI::CByteArray>();
    // release gives up the buffer, so that bytes does not free it when the function returns.
    array->attach(bytes.release(), size);
    PARI::VariantPtr value(new PARI::CVariant(std::move(array)));
    return PARI::ParameterPtr(new PARI::CParameter(kEbyThumbnailId, value));
}

// Loads the catalog entry into a combined design of its own, so the designs on display are left
// alone. The picture is made before that design is deleted, and without a manager or a new design
// the parameter has no value.
PARI::ParameterPtr CUICEbyCombinedDesign::renderDesignFileBitmap(const SDDI::DeviceCatalogReaderPtr& reader,
                                                                 const PCC::CatalogNodePtr& entry, std::int32_t width,
                                                                 std::int32_t height, bool asBmp)
{
    UEPI::IUepMGR* manager = UEPI::IUepMGR::getInstance();
    UEPI::ICombinedDesign* separate = manager != nullptr ? manager->createCombinedDesign() : nullptr;
    if (separate == nullptr) {
        return PARI::ParameterPtr(new PARI::CParameter(kEbyThumbnailId));
    }
    separate->loadAndAddDesign(reader.get(), entry, 0);
    PARI::ParameterPtr picture = renderDesignBitmap(width, height, separate, asBmp);
    delete separate;
    return picture;
}

} // namespace UICEby

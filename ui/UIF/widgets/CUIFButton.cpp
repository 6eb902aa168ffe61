/*
 * Draws push buttons: frame styles 4 to 6 get a bevel made of single lines, the other styles the
 * base's background. The bevels are data, a table of lines whose ends are given relative to the
 * widget's edges, and drawBevel walks through it for the aspect's style. drawBackground lends a
 * pressed button another fill colour for the length of one draw and then puts the old one back.
 * getVisualState picks the aspect that goes with the pressed state.
 */
#include "ui/UIF/widgets/CUIFButton.h"

#include "gui_kit/screen/GkScreen.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"

namespace UIF {

namespace {

// The fixed colours of the bevels.
constexpr std::uint32_t kButtonLight = 0x00FFFFFF;
constexpr std::uint32_t kButtonGrey = 0x00E6E6E6;
constexpr std::uint32_t kButtonMidGrey = 0x00A0A0A0;
constexpr std::uint32_t kButtonDarkGrey = 0x00626262;
constexpr std::uint32_t kButtonBlack = 0x00000000;
// The fill of a button held down.
constexpr std::uint8_t kButtonPressedRed = 34;
constexpr std::uint8_t kButtonPressedGreen = 153;
constexpr std::uint8_t kButtonPressedBlue = 255;
// The inset style's shading lines need room: only on screens wider than this.
constexpr std::int16_t kButtonWideScreen = 500;

// These values index the inks array in drawBevel, so the order here and there must stay the same.
enum ButtonInk : std::uint8_t { kInkLight, kInkDarkGrey, kInkBlack, kInkDarken28, kInkDarken12, kInkLighten60 };
enum ButtonEdge : std::uint8_t { kEdgeL, kEdgeT, kEdgeR, kEdgeB };

// A point as an edge plus an offset for each axis, so one table serves buttons of any size. With
// right 99 and top 10, {kEdgeR, -3, kEdgeT, 0} is the point (96, 10).
struct ButtonPoint {
    ButtonEdge xEdge;
    std::int8_t dx;
    ButtonEdge yEdge;
    std::int8_t dy;
};

// One stroke of a bevel; style is compared with the aspect's frame style, so an entry with a style
// outside 4 to 6 would not be drawn.
struct ButtonLine {
    std::uint8_t style;
    ButtonInk ink;
    ButtonPoint from;
    ButtonPoint to;
};

// The bevels' lines in drawing order, each from the first point to the second.
constexpr ButtonLine kButtonLines[] = {
    {4, kInkLight, {kEdgeR, -3, kEdgeT, 0}, {kEdgeL, 2, kEdgeT, 0}},
    {4, kInkLight, {kEdgeL, 2, kEdgeT, 0}, {kEdgeL, 0, kEdgeT, 2}},
    {4, kInkLight, {kEdgeL, 0, kEdgeT, 2}, {kEdgeL, 0, kEdgeB, -3}},
    {4, kInkLight, {kEdgeL, 0, kEdgeT, 3}, {kEdgeL, 3, kEdgeT, 0}},
    {4, kInkDarkGrey, {kEdgeR, -2, kEdgeT, 0}, {kEdgeR, 0, kEdgeT, 2}},
    {4, kInkDarkGrey, {kEdgeR, 0, kEdgeT, 2}, {kEdgeR, 0, kEdgeB, -2}},
    {4, kInkDarkGrey, {kEdgeR, 0, kEdgeB, -2}, {kEdgeR, -2, kEdgeB, 0}},
    {4, kInkDarkGrey, {kEdgeR, -2, kEdgeB, 0}, {kEdgeL, 2, kEdgeB, 0}},
    {4, kInkDarkGrey, {kEdgeL, 2, kEdgeB, 0}, {kEdgeL, 0, kEdgeB, -2}},
    {5, kInkDarkGrey, {kEdgeR, -3, kEdgeT, 0}, {kEdgeL, 2, kEdgeT, 0}},
    {5, kInkDarkGrey, {kEdgeL, 2, kEdgeT, 0}, {kEdgeL, 0, kEdgeT, 2}},
    {5, kInkDarkGrey, {kEdgeL, 0, kEdgeT, 2}, {kEdgeL, 0, kEdgeB, -3}},
    {5, kInkDarkGrey, {kEdgeR, -2, kEdgeT, 0}, {kEdgeR, 0, kEdgeT, 2}},
    {5, kInkDarkGrey, {kEdgeR, 0, kEdgeT, 2}, {kEdgeR, 0, kEdgeB, -2}},
    {5, kInkDarkGrey, {kEdgeR, 0, kEdgeB, -2}, {kEdgeR, -2, kEdgeB, 0}},
    {5, kInkDarkGrey, {kEdgeR, -2, kEdgeB, 0}, {kEdgeL, 2, kEdgeB, 0}},
    {5, kInkDarkGrey, {kEdgeL, 2, kEdgeB, 0}, {kEdgeL, 0, kEdgeB, -2}},
    {6, kInkDarken28, {kEdgeR, -2, kEdgeT, 1}, {kEdgeL, 2, kEdgeT, 1}},
    {6, kInkDarken28, {kEdgeL, 2, kEdgeT, 1}, {kEdgeL, 2, kEdgeT, 2}},
    {6, kInkDarken28, {kEdgeL, 1, kEdgeT, 2}, {kEdgeL, 1, kEdgeB, -2}},
    {6, kInkDarken12, {kEdgeR, -1, kEdgeT, 2}, {kEdgeL, 3, kEdgeT, 2}},
    {6, kInkDarken12, {kEdgeL, 2, kEdgeT, 3}, {kEdgeL, 2, kEdgeB, -1}},
    {6, kInkBlack, {kEdgeR, 0, kEdgeT, 2}, {kEdgeR, -2, kEdgeT, 0}},
    {6, kInkBlack, {kEdgeR, -2, kEdgeT, 0}, {kEdgeL, 2, kEdgeT, 0}},
    {6, kInkBlack, {kEdgeL, 2, kEdgeT, 0}, {kEdgeL, 0, kEdgeT, 2}},
    {6, kInkBlack, {kEdgeL, 0, kEdgeT, 2}, {kEdgeL, 0, kEdgeB, -2}},
    {6, kInkBlack, {kEdgeL, 0, kEdgeB, -2}, {kEdgeL, 2, kEdgeB, 0}},
    {6, kInkLight, {kEdgeR, 0, kEdgeT, 3}, {kEdgeR, 0, kEdgeB, -2}},
    {6, kInkLight, {kEdgeR, 0, kEdgeB, -2}, {kEdgeR, -2, kEdgeB, 0}},
    {6, kInkLight, {kEdgeR, -2, kEdgeB, 0}, {kEdgeL, 3, kEdgeB, 0}},
    {6, kInkLight, {kEdgeR, 0, kEdgeB, -3}, {kEdgeR, -3, kEdgeB, 0}},
    {6, kInkLighten60, {kEdgeR, -1, kEdgeT, 3}, {kEdgeR, -1, kEdgeB, -3}},
    {6, kInkLighten60, {kEdgeR, -1, kEdgeB, -3}, {kEdgeR, -3, kEdgeB, -1}},
    {6, kInkLighten60, {kEdgeR, -3, kEdgeB, -1}, {kEdgeL, 3, kEdgeB, -1}},
};

std::int16_t buttonEdge(const GkRectangle& rect, ButtonEdge edge, std::int8_t offset)
{
    std::int16_t value = rect.left;
    switch (edge) {
    case kEdgeL:
        value = rect.left;
        break;
    case kEdgeT:
        value = rect.top;
        break;
    case kEdgeR:
        value = rect.right;
        break;
    case kEdgeB:
        value = rect.bottom;
        break;
    }
    return static_cast<std::int16_t>(value + offset);
}

// The fill darkened (percent > 0) or lightened (percent < 0) by |percent| %; a fill without a
// value or of another mode than 0 gives mid grey (darkened) or grey 230 (lightened).
std::uint32_t buttonShade(const CUIFColor& fill, int percent)
{
    const bool darken = percent > 0;
    if (!fill.isSet() || fill.getMode() != 0) {
        return darken ? kButtonMidGrey : kButtonGrey;
    }
    // From here p is positive in both directions, and darken alone selects the formula.
    const int p = darken ? percent : -percent;
    std::uint8_t channels[3] = {0, 0, 0};
    fill.getRgb(channels[0], channels[1], channels[2]);
    for (std::uint8_t& c : channels) {
        // Darkening keeps the rest of the channel: 200 at 28 % gives 200 * 72 / 100 = 144.
        // Lightening adds a share of white: 200 at 60 % gives 153 + 80 = 233. A channel of 255
        // gives 153 + 102 = 255, so the result fits in 8 bits.
        const int kept = c * (100 - p) / 100;
        c = static_cast<std::uint8_t>(darken ? kept : p * 255 / 100 + kept);
    }
    CUIFColor shade;
    shade.setRgb(channels[0], channels[1], channels[2]);
    return shade.getValue();
}

} // namespace

CUIFButton::CUIFButton(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                       std::uint16_t style)
    : CUIFClickable(x, y, width, height, id, style)
{
}

int CUIFButton::getVisualState()
{
    const int state = CUIFClickable::getVisualState();
    if (isPressed() && isEnabled()) {
        // A look without a pressed aspect falls back to the selected one. A disabled button keeps
        // the base's state even while pressed.
        return findVisualAspect(kStatePressed) != nullptr ? kStatePressed : CUIFVisualAspect::kSelected;
    }
    return state;
}

void CUIFButton::drawBackground()
{
    const CUIFVisualAspect* shown = getCurrentVisualAspect();
    if (shown == nullptr) {
        return;
    }
    // A copy, not a reference: the fill may be overwritten below, and this is what restores it.
    const CUIFColor saved = shown->fillColor();
    const int style = shown->frameStyle();
    // A pressed button draws its aspect in the pressed colour for this one draw: its own aspect,
    // so that the other buttons of its look keep theirs.
    CUIFVisualAspect* pressed = nullptr;
    // An aspect without a fill stays unfilled when pressed, except in style 6, which gets the
    // pressed colour all the same. Restoring the copy then makes the fill unset again.
    if (isPressed() && isEnabled() && (saved.isSet() || style == 6)) {
        pressed = getOwnCurrentVisualAspect();
        pressed->fillColor().setRgb(kButtonPressedRed, kButtonPressedGreen, kButtonPressedBlue);
    }
    if (style >= 4 && style <= 6) {
        drawBevel(pressed != nullptr ? *pressed : *shown);
    } else {
        // The base is not handed an aspect, so the pressed colour has to be in the button's own
        // aspect before this call.
        CUIFClickable::drawBackground();
    }
    // Must be reached after the colour was changed: a return in between would leave the button in
    // the pressed colour after its release.
    if (pressed != nullptr) {
        pressed->fillColor() = saved;
    }
}

void CUIFButton::drawBevel(const CUIFVisualAspect& aspect)
{
    const GkRectangle& rect = RealRect();
    const CUIFColor& fill = aspect.fillColor();
    if (fill.isSet()) {
        GkRectangle inside = rect;
        // One pixel is left free on all sides for the outer lines of the bevel.
        inside.Deflate(1);
        DrawRectangle(inside,
                      GkDrawColor(fill.getValue(), fill.getValue(), static_cast<std::uint8_t>(fill.drawFlags())), 0);
    }
    const GkScreen* screen = GetScreen();
    // Without a screen the button counts as being on a narrow one.
    const bool wide = screen != nullptr && screen->Width() > kButtonWideScreen;
    // In the order of ButtonInk. The shades follow the fill of the aspect passed in, so those of a
    // pressed button come from the pressed colour: 34, 153, 255 darkened by 28 % is 24, 110, 183.
    const std::uint32_t inks[] = {kButtonLight,          kButtonDarkGrey,       kButtonBlack,
                                  buttonShade(fill, 28), buttonShade(fill, 12), buttonShade(fill, -60)};
    for (const ButtonLine& line : kButtonLines) {
        if (line.style != aspect.frameStyle()) {
            continue;
        }
        // The shading inks occur in style 6 alone; on a narrow screen that style keeps its black
        // and light lines, and styles 4 and 5 look the same on any screen.
        const bool shading = line.ink == kInkDarken28 || line.ink == kInkDarken12 || line.ink == kInkLighten60;
        if (shading && !wide) {
            continue;
        }
        const std::uint32_t ink = inks[line.ink];
        DrawLine(buttonEdge(rect, line.from.xEdge, line.from.dx), buttonEdge(rect, line.from.yEdge, line.from.dy),
                 buttonEdge(rect, line.to.xEdge, line.to.dx), buttonEdge(rect, line.to.yEdge, line.to.dy),
                 GkDrawColor(ink, ink, 0), 1);
    }
}

} // namespace UIF

// The standard frames as they look: each style painted on a 6 x 6 thing.
#include "gui_kit/core/GkThing.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Differs from the four frame colours in Put, so an F in a picture can only come from the colour
// handed to StandardBorder.
constexpr std::uint32_t kFillColour = 0x00FF00;

// Paints lines and rectangles unclipped into a small picture of letters, one per colour.
class PaintingScreen : public gktest::RecordingScreen {
public:
    // A dot marks a pixel that nothing painted; the thick case expects only dots, so that style
    // must draw no line or rectangle here.
    PaintingScreen() : picture(6, std::string(6, '.')) {}

    void Line(const GkThing*, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              const GkDrawColor& colour, std::int16_t) override
    {
        // The ends may come in either order and both are painted. The loops cover the whole box
        // between them, which is right only for horizontal and vertical lines.
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
                Put(x, y, colour.line);
            }
        }
    }
    void Rectangle(const GkThing*, const GkRectangle& rect, const GkDrawColor& colour, std::int16_t width) override
    {
        for (int y = rect.top; y <= rect.bottom; ++y) {
            for (int x = rect.left; x <= rect.right; ++x) {
                const bool edge = x == rect.left || x == rect.right || y == rect.top || y == rect.bottom;
                // The edge is one pixel wide for any positive width. With width 0 the edge pixels
                // fall through to the fill, and without kFill the inside stays as it was.
                if (width > 0 && edge) {
                    Put(x, y, colour.line);
                } else if ((colour.flags & GkDrawColor::kFill) != 0) {
                    Put(x, y, colour.fill);
                }
            }
        }
    }

    std::vector<std::string> picture;

private:
    void Put(int x, int y, std::uint32_t colour)
    {
        // An unexpected colour becomes a question mark, which no wanted picture contains, so the
        // comparison fails.
        const char letter = colour == 0x000000      ? 'K'
                            : colour == 0x808080    ? 'D'
                            : colour == 0xC0C0C0    ? 'G'
                            : colour == 0xFFFFFF    ? 'W'
                            : colour == kFillColour ? 'F'
                                                    : '?';
        // at() throws for a pixel outside the 6 x 6 picture, negative ones included, so painting
        // beyond the thing fails the test.
        picture.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x)) = letter;
    }
};

TEST(GkStandardBorder, PaintsEachFrameStyle)
{
    struct Case {
        const char* name;
        std::uint16_t style;
        bool onWhite;
        std::vector<std::string> want;
    };
    // Each string is one row, top to bottom. Recessed is listed twice because its shades also
    // depend on the parent's colour.
    const Case cases[] = {
        {"filled", GkThing::kFrameNone, false, {"FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF"}},
        {"thin", GkThing::kFrameThin, false, {"KKKKKK", "KFFFFK", "KFFFFK", "KFFFFK", "KFFFFK", "KKKKKK"}},
        {"raised", GkThing::kFrameRaised, false, {"GGGGGK", "GWWWDK", "GWFFDK", "GWFFDK", "GDDDDK", "KKKKKK"}},
        {"recessed", GkThing::kFrameRecessed, false, {"DDDDDD", "DKKKGW", "DKFFGW", "DKFFGW", "DGGGGW", "DWWWWW"}},
        {"recessed on white",
         GkThing::kFrameRecessed,
         true,
         {"DDDDDG", "DKKKKG", "DKFFWG", "DKFFWG", "DKWWWG", "GGGGGG"}},
        {"thick", GkThing::kFrameThick, false, {"......", "......", "......", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaintingScreen screen;
        GkThing::SetScreen(&screen);
        {
            // This block destroys the parent while the screen is still set.
            GkThing parent(GkRectangle(0, 0, 99, 99), 1, GkThing::kFrameNone);
            parent.AddStatus(GkThing::kVisible);
            parent.SetColor(0, c.onWhite ? 0xFFFFFF : 0xC0C0C0);
            auto* thing = new GkThing(GkRectangle(0, 0, 5, 5), 2, c.style);
            // Both rectangles start at 0, 0, so the thing's pixels match the picture's indices.
            parent.Add(thing, false);
            thing->StandardBorder(kFillColour);
        }
        // The screen pointer is shared by all things and must not outlive this local screen.
        GkThing::SetScreen(nullptr);
        EXPECT_EQ(screen.picture, c.want);
    }
}

} // namespace

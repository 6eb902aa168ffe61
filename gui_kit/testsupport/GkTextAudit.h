#pragma once
// The texts of a test kit's screen as the screen shows them: the test kit's screen notes every
// text it draws (which pixels are the text's glyphs, the colours under them before the text came,
// the colour they got, and whether the text ran past what its thing may draw on), and a shown
// picture is audited against those notes. A text fails the audit where
//   - it is cut: glyph pixels of the whole text lie outside the visible area of its thing;
//   - it is covered: something drawn after it drew on part of its glyphs, in whatever colour
//     (not on all of them: a text drawn over or erased as a whole is gone, not covered);
//   - it is hard to read: the contrast of its colour against the colour really under its glyphs
//     (the median by luminance) is below the bar: 4.5:1 for text below 24 rows, 3:1 for larger
//     text, as the Web Content Accessibility Guidelines ask of normal and large text; the text of
//     an inactive control (a disabled button, which is drawn dimmed) is held to no contrast, as
//     the guidelines exempt it. Which things are inactive, the layer above the kit tells.
// Thread: the test thread, as the kit.
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkPng.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gktest {

// The contrast ratio of two 0x00RRGGBB colours, from 1 (equal) to 21 (black and white).
double ContrastRatio(std::uint32_t a, std::uint32_t b);

// The least contrast that a text of the font's height must have against what lies under it.
double ContrastBar(int fontHeight);

// One defect of a shown text: where, what text, what is wrong.
struct TextDefect {
    int x = 0;
    int y = 0;
    std::string text;
    // "cut off by its widget", "covered by a later drawing", "contrast 2.1:1 (...)".
    std::string what;
};

// An L32Screen that notes the texts it draws, for the audit. Drawing is unchanged.
class TextNotingScreen : public L32Screen {
public:
    explicit TextNotingScreen(const GkRectangle& screen);
    ~TextNotingScreen() override;

    void DrawText(const GkThing* thing, GkPosition topLeft, const char* text, const GkDrawColor& colour,
                  const GkFont* font, std::int16_t count) override;
    void DrawTextView(GkPosition topLeft, const char* text, const GkDrawColor& colour, const GkFont* font,
                      std::int16_t count, const GkRectangle& view) override;
    // The primitives that put pixels: each notes which glyph pixels of noted texts it drew over,
    // also where it put the colour that they had (see NOTE 1 of the .cpp).
    void HorizontalLine(std::int16_t x1, std::int16_t x2, std::int16_t y, std::uint32_t colour,
                        std::int16_t rows) override;
    void VerticalLine(std::int16_t y1, std::int16_t y2, std::int16_t x, std::uint32_t colour,
                      std::int16_t columns) override;
    void LineView(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, const GkRectangle& view,
                  GkDrawColor colour, std::int16_t width) override;
    void BitmapView(GkPosition topLeft, const GkBitmap* bitmap, const GkRectangle& view) override;
    void BitmapFill(const GkThing* thing, const GkRectangle& rect, const GkBitmap* bitmap) override;

    // Tells whether a thing is an inactive control; null: none is.
    using InactiveTest = bool (*)(const GkThing* thing);
    static void SetInactiveTest(InactiveTest test) { s_inactive = test; }

    // The defects of the texts whose glyphs the picture (this screen's display, as shown) still holds.
    std::vector<TextDefect> Audit(const Picture& shown) const;

private:
    struct Noted;
    // The glyph pixels that the text puts in the area (clipped to it), in surface coordinates.
    std::vector<std::int32_t> GlyphPixels(GkPosition topLeft, const char* text, const GkFont* font, std::int16_t count,
                                          const GkRectangle& area, bool fills, std::uint32_t fill);
    void Forget(std::int32_t index);
    // Runs the drawing, which puts pixels inside the area only, and marks the glyph pixels of noted
    // texts that it put a pixel on as drawn over.
    template <typename Drawing>
    void NoteDrawingOver(const GkRectangle& area, const Drawing& draw);

    std::vector<Noted> m_noted;
    // Per surface pixel the noted text whose glyph it last became, or -1.
    std::vector<std::int32_t> m_owner;
    // Per surface pixel whether a drawing after its text's put a pixel there (1) or not (0).
    std::vector<std::uint8_t> m_drawnOver;
    // Inside NoteDrawingOver: the primitives that the drawing calls draw as they are.
    bool m_noting = false;
    // Set by DrawText for the one DrawTextView that it makes.
    bool m_pendingCut = false;
    GkRectangle m_pendingClip{0, 0, -1, -1};
    bool m_pendingInactive = false;
    static InactiveTest s_inactive;
};

} // namespace gktest

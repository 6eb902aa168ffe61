// The audit of shown texts: cut by their thing, covered by a later drawing, too little contrast.
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "gui_kit/testsupport/GkTextAudit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// In decimal this is 214,222,232, the ground colour that the expected contrast text below spells
// out.
constexpr std::uint32_t kAuditLight = 0x00D6DEE8;
constexpr std::uint32_t kAuditBlack = 0x00000000;
constexpr std::uint32_t kAuditWhite = 0x00FFFFFF;

// A session with one thing of the rectangle on a light screen; `paint` draws into it in one pass.
std::vector<gktest::TextDefect> auditAfter(const GkRectangle& thingRect,
                                           const std::function<void(L32Screen&, GkThing&)>& paint)
{
    gktest::KitSession session;
    // The 7 is what the inactive test of the last test compares with Id(), so the two must change
    // together.
    auto* thing = new GkThing(thingRect, 7, GkThing::kFrameNone);
    session.Manager().Add(thing, false);
    thing->AddStatus(GkThing::kVisible);
    L32Screen& screen = session.Screen();
    screen.Invalidate(session.Manager().RealRect());
    screen.BeginDraw(thing);
    // The ground covers all 480 by 272 pixels before `paint` runs. It gives the texts drawn
    // without a fill a known colour to be measured against, and the contrast cases depend on it.
    screen.HorizontalLine(0, 479, 0, kAuditLight, 272);
    paint(screen, *thing);
    screen.EndDraw();
    // The audit comes after EndDraw because it compares the noted texts with the finished picture,
    // where later drawings have already done their work.
    return session.AuditTexts(session.Shown());
}

// Joins the defects as "text: what", parted by "; ". No defects give an empty string, which is
// what the cases without a fault are compared with.
std::string whats(const std::vector<gktest::TextDefect>& defects)
{
    std::string all;
    for (const gktest::TextDefect& defect : defects) {
        all += (all.empty() ? "" : "; ") + defect.text + ": " + defect.what;
    }
    return all;
}

TEST(GkTextAudit, ContrastRatiosAreThoseOfTheGuidelines)
{
    // The ratio is (lighter + 0.05) / (darker + 0.05) of the relative luminances: 1.05 / 0.05 = 21
    // for white and black. Pure red has 0.2126, so against white it gives 1.05 / 0.2626, about
    // 4.0.
    EXPECT_DOUBLE_EQ(gktest::ContrastRatio(kAuditBlack, kAuditWhite), 21.0);
    EXPECT_DOUBLE_EQ(gktest::ContrastRatio(kAuditLight, kAuditLight), 1.0);
    EXPECT_NEAR(gktest::ContrastRatio(0x00FF0000, kAuditWhite), 4.0, 0.01);
    EXPECT_NEAR(gktest::ContrastRatio(0x00767676, kAuditWhite), 4.54, 0.01);
    // The bar drops for large letters: a text of 16 must reach 4.5, one of 24 only 3.0. The grey
    // 0x767676 above, at 4.54, just passes the stricter one.
    EXPECT_DOUBLE_EQ(gktest::ContrastBar(16), 4.5);
    EXPECT_DOUBLE_EQ(gktest::ContrastBar(24), 3.0);
}

TEST(GkTextAudit, NamesTheTextsThatAreCutCoveredOrHardToRead)
{
    const GkFont* font = GkBuiltInFont16();
    const GkDrawColor black(kAuditBlack, 0, 0);
    const GkDrawColor white(kAuditWhite, 0, 0);
    // An empty `expected` means that the audit must stay silent. Otherwise it is the beginning of
    // the joined defects.
    const struct {
        const char* name;
        GkRectangle thing;
        std::function<void(L32Screen&, GkThing&)> paint;
        std::string expected;
    } cases[] = {
        {"readable and whole", GkRectangle(10, 10, 209, 39),
         [&](L32Screen& s, GkThing& t) { s.DrawText(&t, GkPosition(12, 12), "Stitch length", black, font, -1); }, ""},
        {"cut by its thing", GkRectangle(10, 10, 49, 39),
         [&](L32Screen& s, GkThing& t) { s.DrawText(&t, GkPosition(12, 12), "2.50 mm", black, font, -1); },
         "2.50 mm: cut off by its widget at 10,10 to 49,39"},
        {"covered by a later drawing", GkRectangle(10, 10, 209, 39),
         [&](L32Screen& s, GkThing& t) {
             // The line hides columns 12 to 40 over 16 rows, so the start of the text is gone
             // while its end still shows. That remainder is what makes it a defect.
             s.DrawText(&t, GkPosition(12, 12), "Stitch length", black, font, -1);
             s.HorizontalLine(12, 40, 12, kAuditLight, 16);
         },
         "Stitch length: covered by a later drawing"},
        {"white on the light ground", GkRectangle(10, 10, 209, 39),
         [&](L32Screen& s, GkThing& t) { s.DrawText(&t, GkPosition(12, 12), "80/12", white, font, -1); },
         "80/12: contrast 1.4:1 (255,255,255 on 214,222,232)"},
        {"white on its own dark fill", GkRectangle(10, 10, 209, 39),
         [&](L32Screen& s, GkThing& t) {
             // The text brings its own ground, so it must be measured against 0x3E4A5C, where
             // white reaches about 9:1, and not against the light screen, where it has 1.4:1.
             s.DrawText(&t, GkPosition(12, 12), "80/12", GkDrawColor(kAuditWhite, 0x003E4A5C, GkDrawColor::kFill), font,
                        -1);
         },
         ""},
        {"gone under a fill of its whole place", GkRectangle(10, 10, 209, 39),
         [&](L32Screen& s, GkThing& t) {
             // The fill takes columns 10 to 209 and rows 10 to 39, the whole thing. A text with
             // nothing left to see counts as replaced, not as covered.
             s.DrawText(&t, GkPosition(12, 12), "Old value", black, font, -1);
             s.HorizontalLine(10, 209, 10, kAuditLight, 30);
         },
         ""},
        {"gone under a fill of its own colour", GkRectangle(10, 10, 209, 39),
         [&](L32Screen& s, GkThing& t) {
             // The fill has the colour of the letters, so each of their pixels still looks right
             // in the picture. The audit must know from the drawing order that the text has gone.
             s.DrawText(&t, GkPosition(12, 12), "1 / 0", white, font, -1);
             s.HorizontalLine(10, 209, 10, kAuditWhite, 30);
         },
         ""},
        {"partly under lines of its own colour", GkRectangle(10, 10, 209, 39),
         [&](L32Screen& s, GkThing& t) {
             // Columns 12 to 41 turn black like the letters. Comparing letter pixels alone would
             // find nothing changed, yet the text is unreadable there and must be reported.
             s.DrawText(&t, GkPosition(12, 12), "Stitch length", black, font, -1);
             s.VerticalLine(10, 39, 12, kAuditBlack, 30);
         },
         "Stitch length: covered by a later drawing"},
        {"drawn again in another colour", GkRectangle(10, 10, 209, 39),
         [&](L32Screen& s, GkThing& t) {
             // The white text would fail on contrast, but the fill removes it before the black one
             // takes the same place. Only the second drawing may be judged.
             s.DrawText(&t, GkPosition(12, 12), "5.5", white, font, -1);
             s.HorizontalLine(10, 209, 10, kAuditLight, 30);
             s.DrawText(&t, GkPosition(12, 12), "5.5", black, font, -1);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string found = whats(auditAfter(c.thing, c.paint));
        // An empty prefix matches every string, so the silent cases need a comparison of their
        // own; the prefix test would let any defect pass.
        if (c.expected.empty()) {
            EXPECT_EQ(found, "");
        } else {
            EXPECT_EQ(found.rfind(c.expected, 0), 0u) << found;
        }
    }
}

TEST(GkTextAudit, DrawsThePixelsThatAPlainScreenDrawsWhileItNotesTheDrawingsOverTexts)
{
    // Mixed colours over a text are what the second run of a drawing over a text could get wrong.
    const GkFont* font = GkBuiltInFont16();
    // A mixed colour depends on what lies beneath it, so applying it twice changes the result. The
    // two mixed lines overlap in columns 30 to 60 and rows 14 to 21, which also checks a mix on
    // top of a mix.
    const auto paint = [&](L32Screen& s, GkThing& t) {
        s.DrawText(&t, GkPosition(12, 12), "80/12", GkDrawColor(kAuditWhite, 0, 0), font, -1);
        s.HorizontalLine(10, 60, 10, 0x7D3E4A5C, 30);
        s.HorizontalLine(30, 209, 14, 0x40FFFFFF, 8);
        s.VerticalLine(10, 39, 20, kAuditWhite, 3);
    };
    gktest::KitSession session;
    auto* thing = new GkThing(GkRectangle(10, 10, 209, 39), 7, GkThing::kFrameNone);
    session.Manager().Add(thing, false);
    thing->AddStatus(GkThing::kVisible);
    L32Screen plain(session.Manager().RealRect());
    for (L32Screen* screen : {&session.Screen(), &plain}) {
        screen->Invalidate(session.Manager().RealRect());
        screen->BeginDraw(thing);
        screen->HorizontalLine(0, 479, 0, kAuditLight, 272);
        paint(*screen, *thing);
        screen->EndDraw();
    }
    const gktest::Picture noted = session.Shown();
    // The loops below index both pixel buffers with the size of `noted`, so a mismatch must end
    // the test here.
    ASSERT_EQ(noted.width, plain.Width());
    ASSERT_EQ(noted.height, plain.Height());
    const std::uint32_t* pixels = plain.DisplayPixels();
    ASSERT_NE(pixels, nullptr);
    // Counting gives one failure for the whole picture instead of one for each wrong pixel.
    int differing = 0;
    for (int y = 0; y < noted.height; ++y) {
        for (int x = 0; x < noted.width; ++x) {
            // The plain screen's rows lie Stride() apart, those of the picture its width. The top
            // byte is masked off because only the colour is compared.
            differing += noted.pixels[static_cast<std::size_t>(y * noted.width + x)] !=
                         (pixels[static_cast<std::size_t>(y * plain.Stride() + x)] & 0x00FFFFFF);
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(GkTextAudit, HoldsTheDimmedTextOfAnInactiveControlToNoContrast)
{
    const GkFont* font = GkBuiltInFont16();
    const auto whiteOnLight = [&](L32Screen& s, GkThing& t) {
        s.DrawText(&t, GkPosition(12, 12), "ZRL", GkDrawColor(kAuditWhite, 0, 0), font, -1);
    };
    // The test function is static and outlasts a session, so it is set before auditAfter builds
    // its own and taken back before the second audit.
    gktest::TextNotingScreen::SetInactiveTest([](const GkThing* thing) { return thing->Id() == 7; });
    const auto inactive = auditAfter(GkRectangle(10, 10, 209, 39), whiteOnLight);
    gktest::TextNotingScreen::SetInactiveTest(nullptr);
    EXPECT_EQ(whats(inactive), "");
    // The same drawing without the inactive test must be reported; otherwise the silence above
    // would prove nothing.
    EXPECT_NE(whats(auditAfter(GkRectangle(10, 10, 209, 39), whiteOnLight)), "");
}

} // namespace

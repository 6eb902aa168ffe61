// The stitch preview base over stitches that arrive as bus message 27: where its style bits put
// the stitches, the forbidden needle ranges and the grid it paints around them, the drawer, the
// extent text, the pattern-type icons and the thumbnail and combination images.
#include "ui/UICSew/CUICSewStitchSnapshot.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICSew/CUICSewStitchMapping.h"
#include "ui/UICSew/CUICSewStitchView.h"
#include "ui/UICSew/tests/UicSewTestSupport.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/tests/UifTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Snapshot = UICSew::CUICSewStitchSnapshot;
using UICSew::CUICSewStitchMapping;
using uicsewtest::SewOffscreen;
using uicsewtest::SewSteps;
using uicsewtest::SewTestSnapshot;
using uicutiltest::tempParameter;

// Colours as the offscreen picture gives them back, with red in bits 16 to 23. The range colour is
// normally 180 in each channel, which is 0xB4 and so the same as the grid grey; the range test
// therefore paints its ranges red to tell them apart.
constexpr std::uint32_t kSnapRangeRed = 0x00FF0000;
constexpr std::uint32_t kSnapGridGrey = 0x00B4B4B4;

// A zigzag 2 mm wide and 20 mm long: inside the standard needle range.
const std::vector<std::vector<SewSteps>> kSnapZigzag = {{{{1000, 0},
                                                          {-2000, 2500},
                                                          {2000, 2500},
                                                          {-2000, 2500},
                                                          {2000, 2500},
                                                          {-2000, 2500},
                                                          {2000, 2500},
                                                          {-2000, 2500},
                                                          {2000, 2500}}}};
// A pattern 9 mm wide, beyond the standard range.
const std::vector<std::vector<SewSteps>> kSnapWide = {{{{-4500, 0}, {9000, 1000}, {-9000, 1000}}}};

// Fixture for tests that change the preview's static settings. Those are shared by all snapshots,
// so a value left behind would change the mappings and pictures of the tests that follow.
class SewSnapshot : public uicsewtest::SewFixture {
protected:
    // The statics go back to their usual values before the base fixture is taken down, as the
    // reset itself runs through onUi.
    void TearDown() override
    {
        ASSERT_TRUE(onUi([] {
            Snapshot::s_rangeColour = UIF::CUIFColor(180, 180, 180, 0);
            Snapshot::s_stitchColour = UIF::CUIFColor(50, 50, 50, 0);
            Snapshot::s_stitchWidthRange = Snapshot::kStandardStitchWidthRange;
            Snapshot::s_enhancedPreview = false;
            // Clearing the table also gives up the references it holds on the icons.
            Snapshot::s_patternTypeIcons.clear();
        }));
        uicsewtest::SewFixture::TearDown();
    }

    // Computes a mapping without drawing. The panel lives on the stack just long enough to supply
    // size and style, and the mapping is handed out by value. As a side effect the snapshot
    // records the point mode and the single-repetition flag it was asked for, which tests read
    // afterwards.
    CUICSewStitchMapping mappingIn(SewTestSnapshot& snapshot, std::uint16_t style, std::uint16_t width = 200,
                                   std::uint16_t height = 100)
    {
        CUICSewStitchMapping mapping;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFPanel panel(0, 0, width, height, 0, style);
            snapshot.computeMapping(&panel, mapping);
        }));
        return mapping;
    }
};

// x and y are copies that transform overwrites in place, so the caller's micrometres go in and
// pixels come out.
std::pair<std::int32_t, std::int32_t> snapMapped(const CUICSewStitchMapping& mapping, std::int32_t x, std::int32_t y)
{
    mapping.transform(x, y);
    return {x, y};
}

// One snapshot is mapped under one style after another; no picture is drawn. The horizontal scale
// comes from the needle range and not from the pattern, which is why a zigzag 2 mm wide still gets
// 5500 micrometres across.
TEST_F(SewSnapshot, theUsualMappingSpansTheNeedleRangeAndPutsTheFirstRowAtTheTop)
{
    SewTestSnapshot snapshot;
    feed(snapshot, kSnapZigzag);
    // 200 x 100, margin 5: the target is (5, 5)-(194, 94), 190 pixels for 5.5 mm.
    const CUICSewStitchMapping plain = mappingIn(snapshot, Snapshot::STYLE_FLAT);
    // Both borders count: 194 - 5 + 1 = 190.
    EXPECT_EQ(plain.getDestExtentX(), 190);
    EXPECT_EQ(plain.getSrcExtentX(), 5500);
    // The middle of columns 5 to 194 is 99.5, cut to 99.
    EXPECT_EQ(snapMapped(plain, 0, 0), std::make_pair(99, 5));
    EXPECT_EQ(snapshot.lastPointMode, 0);
    EXPECT_FALSE(snapshot.lastSingleRepetition);

    // A wider needle range takes more micrometres per pixel; below the standard it stays 5500.
    ASSERT_TRUE(onUi([] { Snapshot::setStitchWidthRange(9000); }));
    // The range is read when the mapping is computed, so a snapshot that already exists follows
    // the change.
    EXPECT_EQ(mappingIn(snapshot, Snapshot::STYLE_FLAT).getSrcExtentX(), 9000);
    ASSERT_TRUE(onUi([] { Snapshot::setStitchWidthRange(3000); }));
    EXPECT_EQ(Snapshot::getStitchWidthRange(), 5500);

    // The wide margin and the balanced extent.
    const CUICSewStitchMapping wide = mappingIn(snapshot, Snapshot::STYLE_WIDE_MARGIN | Snapshot::STYLE_BALANCED);
    // A margin of 8 pixels on both sides leaves 200 - 16 = 184.
    EXPECT_EQ(wide.getDestExtentX(), 184);
    // The balanced style asks for the stitches in point mode 1; the flat style above asked for
    // mode 0.
    EXPECT_EQ(snapshot.lastPointMode, 1);

    // With the permanent reverse the last row touches the bottom margin; anchored, the first row
    // touches the top margin again.
    announce(tempParameter(Snapshot::kPermanentReverseY, true));
    const CUICSewStitchMapping reverse = mappingIn(snapshot, Snapshot::STYLE_FLAT);
    EXPECT_EQ(snapMapped(reverse, 0, 20000).second, 94);
    // 20000 * 190 / 5500 is 690 in whole numbers, so the first row lies at 94 - 690 = -596, far
    // above the widget. Anchoring is what brings it back into view.
    EXPECT_EQ(snapMapped(reverse, 0, 0).second, 94 - 20000 * 190 / 5500);
    const CUICSewStitchMapping anchored = mappingIn(snapshot, Snapshot::STYLE_FLAT | Snapshot::STYLE_ANCHOR_TOP);
    EXPECT_EQ(snapMapped(anchored, 0, 0).second, 5);
}

// Covers the styles that give up the fixed scale. A pattern is fitted once it reaches more than
// 3050 micrometres from the centre; the wide one reaches 4500, the zigzag 1000.
TEST_F(SewSnapshot, wideRotatedAndSingleRepetitionPatternsAreFitted)
{
    SewTestSnapshot snapshot;
    feed(snapshot, kSnapWide);
    // Beyond (5500 + 600) / 2: fitted with a fifth more room, cut to whole 2 mm steps
    // (9001 -> 10801 -> 10000).
    const CUICSewStitchMapping fitted = mappingIn(snapshot, 0);
    EXPECT_EQ(fitted.getSrcExtentX(), 10000);
    EXPECT_EQ(fitted.getDestExtentX(), 190);
    EXPECT_FALSE(fitted.isRotated());
    // Flat previews keep the fixed scale.
    EXPECT_EQ(mappingIn(snapshot, Snapshot::STYLE_FLAT).getSrcExtentX(), 5500);

    // A single repetition is always fitted, with one repetition's extent.
    feed(snapshot, kSnapZigzag);
    // The height decides because it needs the coarser scale: 20001 micrometres on 90 pixels are
    // some 222 a pixel, while about 2000 across 190 pixels are some 11.
    const CUICSewStitchMapping single = mappingIn(snapshot, Snapshot::STYLE_FLAT | Snapshot::STYLE_SINGLE_REPETITION);
    EXPECT_TRUE(snapshot.lastSingleRepetition);
    // 20001 high on 90 pixels decides: 20001 + 4000 = 24001, step 4000 -> 24000.
    EXPECT_EQ(single.getSrcExtentY(), 24000);

    // Rotated: margin 2, the sewing direction along the width; anchored, the first row goes to
    // the top margin all the same.
    const CUICSewStitchMapping rotated = mappingIn(snapshot, Snapshot::STYLE_ROTATE);
    EXPECT_TRUE(rotated.isRotated());
    // Once rotated, the sewing direction runs from left to right, so a larger y gives a larger
    // column.
    EXPECT_EQ(snapMapped(rotated, 0, 0).first < snapMapped(rotated, 0, 20000).first, true);
    const CUICSewStitchMapping rotatedAnchored =
        mappingIn(snapshot, Snapshot::STYLE_ROTATE | Snapshot::STYLE_ANCHOR_TOP);
    // The anchor works on the target's vertical axis even though the stitches run along the other
    // one; source 0 is put on row 2, the margin.
    EXPECT_EQ(rotatedAnchored.getDestOriginY(), 2);
    EXPECT_EQ(rotatedAnchored.getSrcOriginY(), 0);
}

// The fixed and the fitted mapping of the same stitches are compared, so the difference comes from
// STYLE_AUTO_FIT alone.
TEST_F(SewSnapshot, autoFitShrinksAPatternThatLeavesTheWidgetAtTheBottom)
{
    SewTestSnapshot snapshot;
    // 60 mm long: at 190 pixels for 5.5 mm it would run far below a 100-pixel widget.
    feed(snapshot, {{{{0, 0}, {1000, 20000}, {-1000, 20000}, {1000, 20000}}}});
    const CUICSewStitchMapping fixed = mappingIn(snapshot, Snapshot::STYLE_FLAT);
    // At the fixed scale the last row falls on 5 + 60000 * 190 / 5500, about row 2077.
    EXPECT_GT(snapMapped(fixed, 0, 60000).second, 94);
    const CUICSewStitchMapping fitted = mappingIn(snapshot, Snapshot::STYLE_FLAT | Snapshot::STYLE_AUTO_FIT);
    // Both end rows count, so three steps of 20000 make 60001.
    EXPECT_EQ(fitted.getSrcExtentY(), 60001);
    EXPECT_LE(snapMapped(fitted, 0, 60000).second, 94);
    EXPECT_GE(snapMapped(fitted, 0, 0).second, 5);
}

// The band 5 pixels in from the sides, filled where the needle may not enter.
struct SnapRangeCase {
    const char* what;
    // Interval borders in millimetres, measured from the centre of the needle range.
    std::vector<double> allowed; // empty: not reported
    int needleBar;               // -1 not reported, 0 empty vector, 1 one value
    std::uint16_t style;
    // The answer the test snapshot gives when asked for sideways motion; it matters in the
    // embossed cases.
    bool sideways;
    bool leftFilled;
    bool rightFilled;
};

// Each case reports its ranges, draws one picture and probes single pixels of row 30: just inside
// both ends of the band, at the centre and outside the band. Rotation and a single repetition
// suppress the ranges even if the style asks for them.
TEST_F(SewSnapshot, forbiddenRangesFillWhatLiesOutsideTheAllowedIntervals)
{
    const std::uint16_t flatRanges = Snapshot::STYLE_FLAT | Snapshot::STYLE_SHOW_RANGES;
    // The interval from -2.0 to 3.6 stands for the whole range, so nothing is filled although -2.0
    // lies inside the picture. An empty needle bar vector takes that exception away: the left side
    // is filled, while 3.6 mm maps to column 99 + 124 = 223, beyond the widget, and leaves nothing
    // to fill on the right.
    const std::vector<SnapRangeCase> cases = {
        {"not reported", {}, -1, flatRanges, false, false, false},
        {"two rectangles", {-2.0, 2.0}, -1, flatRanges, false, true, true},
        {"flat without show", {-2.0, 2.0}, -1, Snapshot::STYLE_FLAT, false, false, false},
        {"embossed, no sideways motion", {-2.0, 2.0}, -1, 0, false, true, true},
        {"embossed, sideways motion", {-2.0, 2.0}, -1, 0, true, false, false},
        {"rotated", {-2.0, 2.0}, -1, Snapshot::STYLE_ROTATE, false, false, false},
        {"single repetition", {-2.0, 2.0}, -1, flatRanges | Snapshot::STYLE_SINGLE_REPETITION, false, false, false},
        {"whole range, bar not reported", {-2.0, 3.6}, -1, flatRanges, false, false, false},
        {"whole range, bar holds values", {-2.0, 3.6}, 1, flatRanges, false, false, false},
        {"whole range, bar empty", {-2.0, 3.6}, 0, flatRanges, false, true, false},
        {"ranges only", {-2.0, 2.0}, -1, flatRanges | Snapshot::STYLE_RANGES_ONLY, false, true, true},
    };
    ASSERT_TRUE(onUi([] { Snapshot::s_rangeColour = UIF::CUIFColor(255, 0, 0, 0); }));
    for (const SnapRangeCase& c : cases) {
        // A fresh snapshot per case starts its drawing counter at 0, so the count at the end
        // belongs to this one picture.
        SewTestSnapshot snapshot;
        snapshot.sideways = c.sideways;
        feed(snapshot, kSnapZigzag);
        if (!c.allowed.empty()) {
            announce(tempParameter(Snapshot::kAllowedPenetrationRange, c.allowed));
        }
        // Not reporting the bar and reporting an empty vector are different states, hence the -1
        // that skips the announcement.
        if (c.needleBar >= 0) {
            announce(tempParameter(Snapshot::kAllowedNeedleBarRange, std::vector<double>(c.needleBar, 1.0)));
        }
        ASSERT_TRUE(onUi([&] {
            SewOffscreen picture(200, 60, c.style);
            picture.draw([&](UIF::CUIFWidget* widget) { snapshot.draw(widget); });
            // Mapped -2000 and 2000 lie at 99 -+ 69.
            EXPECT_EQ(picture.at(6, 30) == kSnapRangeRed, c.leftFilled) << c.what;
            EXPECT_EQ(picture.at(193, 30) == kSnapRangeRed, c.rightFilled) << c.what;
            // The centre is allowed in every case, so red here would mean that the fill crossed
            // into the allowed interval.
            EXPECT_NE(picture.at(99, 30), kSnapRangeRed) << c.what;
            EXPECT_NE(picture.at(2, 30), kSnapRangeRed) << c.what << ": the band keeps 5 pixels off the sides";
            if (c.leftFilled) {
                // The allowed interval starts at column 99 - 69 = 30. Columns 29 and 31 are probed
                // and column 30 itself is left open.
                EXPECT_EQ(picture.at(29, 30), kSnapRangeRed) << c.what;
                EXPECT_NE(picture.at(31, 30), kSnapRangeRed) << c.what;
            }
            const bool rangesOnly = (c.style & Snapshot::STYLE_RANGES_ONLY) != 0;
            // STYLE_RANGES_ONLY leaves the stitches out and the counter at 0.
            EXPECT_EQ(snapshot.stitchDrawings, rangesOnly ? 0 : 1) << c.what;
        }));
        // The next case starts without reports.
        announce(uicutiltest::nullParameter(Snapshot::kAllowedPenetrationRange));
        // Reports outlast the snapshot that read them, so a range left standing would reach the
        // next case, where -1 has to mean not reported.
        announce(uicutiltest::nullParameter(Snapshot::kAllowedNeedleBarRange));
    }
}

// The ranges-only style removes the stitches but does not switch the ranges on in a flat preview.
// The range is reported on purpose, so its absence cannot be the reason for the empty picture.
TEST_F(SewSnapshot, rangesOnlyWithoutShowRangesDrawsNothing)
{
    SewTestSnapshot snapshot;
    feed(snapshot, kSnapZigzag);
    announce(tempParameter(Snapshot::kAllowedPenetrationRange, std::vector<double>{-2.0, 2.0}));
    ASSERT_TRUE(onUi([&] {
        SewOffscreen picture(200, 60, Snapshot::STYLE_FLAT | Snapshot::STYLE_RANGES_ONLY);
        picture.draw([&](UIF::CUIFWidget* widget) { snapshot.draw(widget); });
        // The count covers all 12,000 pixels, so not even a stray line goes unnoticed.
        EXPECT_EQ(picture.count(SewOffscreen::kBackground), 200 * 60);
        EXPECT_EQ(snapshot.stitchDrawings, 0);
    }));
}

// Lines are placed through the mapping, starting at the pattern's origin. The next vertical one
// would be 345 columns from column 99 and so outside the picture too, which leaves one line in
// each direction to probe.
TEST_F(SewSnapshot, theGridRunsEveryTenMillimetresButNotWhenRotated)
{
    SewTestSnapshot snapshot;
    feed(snapshot, kSnapZigzag);
    ASSERT_TRUE(onUi([&] {
        SewOffscreen picture(200, 100, Snapshot::STYLE_FLAT | Snapshot::STYLE_GRID);
        picture.draw([&](UIF::CUIFWidget* widget) { snapshot.draw(widget); });
        // x = 0 maps onto column 99; y = 0 onto row 5, y = 10000 onto row 5 + 345 (outside).
        EXPECT_EQ(picture.at(99, 50), kSnapGridGrey);
        // Row 0 lies above the margin: the line crosses the full height of the widget and not just
        // the target area.
        EXPECT_EQ(picture.at(99, 0), kSnapGridGrey);
        EXPECT_EQ(picture.at(20, 5), kSnapGridGrey);
        EXPECT_EQ(picture.at(20, 50), SewOffscreen::kBackground);
        EXPECT_EQ(snapshot.stitchDrawings, 1);
    }));
    ASSERT_TRUE(onUi([&] {
        for (std::uint16_t rotate : {Snapshot::STYLE_ROTATE, Snapshot::STYLE_ROTATE_STRETCH}) {
            SewOffscreen picture(200, 100, Snapshot::STYLE_FLAT | Snapshot::STYLE_GRID | rotate);
            picture.draw([&](UIF::CUIFWidget* widget) { snapshot.draw(widget); });
            // The stitches are still drawn in these pictures, so the test counts grid pixels and
            // does not expect plain background.
            EXPECT_EQ(picture.count(kSnapGridGrey), 0);
        }
    }));
}

// The first seam runs from 4000 to -4000 across and 35400 along. The second has 8500 and 35500,
// both exactly on the half, and both go up.
TEST_F(SewSnapshot, theExtentTextRoundsToWholeMillimetres)
{
    SewTestSnapshot snapshot;
    feed(snapshot, {{{{4000, 0}, {-8000, 35400}}}});
    std::string text;
    // The text is copied into a string inside onUi, so the comparison does not depend on what the
    // provider returned staying valid.
    ASSERT_TRUE(onUi([&] { text = snapshot.getExtentTextProvider()->getText(); }));
    EXPECT_EQ(text, "8x35");
    feed(snapshot, {{{{4000, 0}, {-8500, 35500}}}});
    ASSERT_TRUE(onUi([&] { text = snapshot.getExtentTextProvider()->getText(); }));
    EXPECT_EQ(text, "9x36");
}

// Follows the reference counts of two icons through the type table. The first icon set for a type
// wins, and a null icon makes no entry.
TEST_F(SewSnapshot, theFirstIconOfAPatternTypeStays)
{
    ASSERT_TRUE(onUi([] {
        auto* first = new UIF::CUIFStreamedBitmapProvider();
        auto* second = new UIF::CUIFStreamedBitmapProvider();
        first->addRef();
        second->addRef();
        // Creating the action takes a reference on the icon but does not touch the table yet.
        Snapshot::CActionSetPatternTypeIcon* action = Snapshot::createSetPatternTypeIconAction(31, first);
        action->addRef();
        EXPECT_EQ(Snapshot::s_patternTypeIcons.find(31), nullptr) << "registered when the screen runs it";
        // The action registers the icon without needing a sender.
        action->run(nullptr);
        EXPECT_EQ(Snapshot::s_patternTypeIcons.find(31), first);
        Snapshot::s_patternTypeIcons.setIcon(31, second);
        Snapshot::s_patternTypeIcons.setIcon(32, nullptr);
        EXPECT_EQ(Snapshot::s_patternTypeIcons.find(31), first);
        EXPECT_EQ(Snapshot::s_patternTypeIcons.find(32), nullptr);
        Snapshot::s_patternTypeIcons.setIcon(35, second);
        EXPECT_EQ(Snapshot::s_patternTypeIcons.find(35), second);
        // Types 31 and 35 remain; the null for 32 added nothing.
        EXPECT_EQ(Snapshot::s_patternTypeIcons.size(), 2U);
        // The table and the action hold their own references.
        EXPECT_EQ(first->getCount(), 3);
        action->release();
        Snapshot::s_patternTypeIcons.clear();
        EXPECT_EQ(first->getCount(), 1);
        // The refused attempt to put this icon under type 31 took no reference, or the count would
        // now be 2.
        EXPECT_EQ(second->getCount(), 1);
        first->release();
        second->release();
    }));
}

// The drawer looks for a view by the widget's bitmap base name at the time it draws. The same
// picture is therefore drawn plainly before that view exists and through the view afterwards.
TEST_F(SewSnapshot, theDrawerDrawsThroughAViewRegisteredUnderTheBaseName)
{
    SewTestSnapshot snapshot;
    feed(snapshot, kSnapZigzag);
    ASSERT_TRUE(onUi([&] {
        UIF::IUIFBitmapProvider* drawer = snapshot.getDrawer();
        // The drawer has no bitmap to offer; its work happens in drawWithoutBitmap.
        EXPECT_EQ(drawer->getBitmap(), nullptr);
        SewOffscreen picture(200, 100, Snapshot::STYLE_FLAT);
        picture.panel->setBitmapBaseName("SewTestView");
        picture.draw([&](UIF::CUIFWidget* widget) { drawer->drawWithoutBitmap(widget); });
        EXPECT_EQ(snapshot.stitchDrawings, 1);
        EXPECT_EQ(snapshot.viewDrawings, 0);
        // 0x32 is 50, the usual stitch colour in each channel.
        EXPECT_GT(picture.count(0x00323232), 0) << "the stitches";

        // getInstance creates the view and registers it, which is enough for the next drawing to
        // take the other path.
        UICSew::CUICSewStitchView* view = UICSew::CUICSewStitchView::getInstance("SewTestView");
        picture.draw([&](UIF::CUIFWidget* widget) { drawer->drawWithoutBitmap(widget); });
        // Still 1 from the first drawing: the two ways of drawing exclude each other.
        EXPECT_EQ(snapshot.stitchDrawings, 1);
        EXPECT_EQ(snapshot.viewDrawings, 1);
        // -1 means that no single segment was chosen.
        EXPECT_EQ(snapshot.segmentInView, -1);
        // Fitted onto the client rectangle less 2 pixels, one repetition.
        EXPECT_EQ(view->getMapping().getDestOriginY(), 49);
        EXPECT_TRUE(snapshot.lastSingleRepetition);
    }));
    // While sewing by hand the view draws the current segment for this drawing only.
    announce(tempParameter(Snapshot::kManualIsActive, true));
    announce(tempParameter(Snapshot::kElementSegmentIndex, 3));
    ASSERT_TRUE(onUi([&] {
        SewOffscreen picture(200, 100, Snapshot::STYLE_FLAT);
        picture.panel->setBitmapBaseName("SewTestView");
        picture.draw([&](UIF::CUIFWidget* widget) { snapshot.getDrawer()->drawWithoutBitmap(widget); });
        EXPECT_EQ(snapshot.segmentInView, 3);
        // The view's own segment index is -1 again, so later drawings do not inherit segment 3.
        EXPECT_EQ(UICSew::CUICSewStitchView::find("SewTestView")->getSegmentIndex(), -1);
    }));
}

// A loop that moves from grid line to grid line would not get any further when 10 mm are worth 0
// pixels. The drawing must notice this, stop after the first line and return.
TEST_F(SewSnapshot, aViewGridEndsWhereTenMillimetresMapOntoNoPixel)
{
    SewTestSnapshot snapshot;
    feed(snapshot, kSnapZigzag);
    ASSERT_TRUE(onUi([&] {
        UICSew::CUICSewStitchView* view = UICSew::CUICSewStitchView::getInstance("SewGridView");
        view->setGridColour(UIF::CUIFColor(180, 180, 180, 0));
        view->setMappingMode(UICSew::CUICSewStitchView::kTopCentre);
        // Extents 1 at a tenth: trunc(0.1) = 0 pixels per micrometre, every line on one place.
        view->setZoom(0.1F);
        SewOffscreen picture(200, 100, Snapshot::STYLE_FLAT);
        picture.panel->setBitmapBaseName("SewGridView");
        picture.draw([&](UIF::CUIFWidget* widget) { snapshot.getDrawer()->drawWithoutBitmap(widget); });
        EXPECT_EQ(snapshot.viewDrawings, 1);
        // The single line stands in the middle column, where the top-centre mode puts x = 0.
        EXPECT_EQ(picture.at(99, 50), kSnapGridGrey);
    }));
}

// Widgets may hold the drawer and the text longer than the preview lives. Both objects stay alive
// through their references but must stop using the snapshot once it is gone.
TEST_F(SewSnapshot, aDrawerAndAnExtentTextThatOutliveTheirSnapshotShowNothing)
{
    UIF::IUIFBitmapProvider* drawer = nullptr;
    UIF::IUIFTextProvider* text = nullptr;
    {
        SewTestSnapshot snapshot;
        feed(snapshot, kSnapZigzag);
        ASSERT_TRUE(onUi([&] {
            drawer = snapshot.getDrawer();
            // These references keep both objects alive past the closing brace, where the snapshot
            // is destroyed.
            drawer->addRef();
            text = snapshot.getExtentTextProvider();
            text->addRef();
            EXPECT_STREQ(text->getText(), "2x20");
        }));
    }
    ASSERT_TRUE(onUi([&] {
        SewOffscreen picture(200, 100, Snapshot::STYLE_FLAT | Snapshot::STYLE_GRID);
        picture.draw([&](UIF::CUIFWidget* widget) { drawer->drawWithoutBitmap(widget); });
        // The style asks for a grid as well, and even that is left out without a snapshot.
        EXPECT_EQ(picture.count(SewOffscreen::kBackground), 200 * 100);
        // The text is an empty string and not null.
        EXPECT_STREQ(text->getText(), "");
        drawer->release();
        text->release();
    }));
}

// The decoded size of a KVD_THUMBNAIL parameter's picture, and its top-right pixel.
struct SnapDecoded {
    // All fields stay 0 if there is no parameter or the picture cannot be decoded, so a failure
    // shows up as a wrong size.
    int width = 0;
    int height = 0;
    std::uint32_t corner = 0;
};

// Unpacks the parameter the way a receiver would: byte array, marker, image decoder. Problems are
// reported through EXPECT and the result so far is still returned.
SnapDecoded snapDecode(const PARI::ParameterPtr& parameter)
{
    SnapDecoded decoded;
    if (parameter.isNull()) {
        return decoded;
    }
    EXPECT_EQ(parameter->getId(), Snapshot::kThumbnailParameter);
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
    EXPECT_TRUE(value->isByteArray());
    const BTI::CByteArray& bytes = value->getByteArray();
    // The array must begin with the letters bmp; the decoder below is given the same bytes, marker
    // included.
    EXPECT_EQ(std::memcmp(bytes.getData(), "bmp", 3), 0);
    auto* provider = new UIF::CUIFStreamedBitmapProvider();
    provider->addRef();
    if (provider->decodeImage(bytes.getData(), bytes.getSize())) {
        const GkBitmap* bitmap = provider->getBitmap();
        decoded.width = bitmap->width;
        decoded.height = bitmap->height;
        if (bitmap->bitsPerPixel == 32) {
            // The last pixel of the first row. The top byte is masked off, as it is not part of
            // the colour. With another pixel depth the corner stays 0 and a check for white fails.
            decoded.corner = static_cast<const std::uint32_t*>(bitmap->data)[bitmap->width - 1] & 0x00FFFFFF;
        }
    }
    // The bitmap belongs to the provider, so everything needed from it is read before this
    // release.
    provider->release();
    return decoded;
}

// Makes pictures of different sizes from one snapshot and reads back both the decoded size and the
// mapping that the last drawing used.
TEST_F(SewSnapshot, thumbnailsAndCombinationImagesDecodeToTheirSizeAndBigOnesAreNotMade)
{
    SewTestSnapshot snapshot;
    feed(snapshot, kSnapZigzag);
    ASSERT_TRUE(onUi([&] {
        const SnapDecoded thumbnail = snapDecode(snapshot.createThumbnail(80, 60));
        EXPECT_EQ(thumbnail.width, 80);
        EXPECT_EQ(thumbnail.height, 60);
        EXPECT_EQ(thumbnail.corner, 0x00FFFFFFU) << "the grey background turns white";
        EXPECT_EQ(snapshot.stitchDrawings, 1);
        // The stitches take the left third: fitted onto (5, 2)-(32, 56).
        EXPECT_EQ(snapshot.drawnMapping.getDestOriginX(), 18);
        EXPECT_EQ(snapshot.drawnMapping.getDestOriginY(), 29);

        // 410 x 20 pixels are some 24,600 bytes at three bytes a pixel and still fit.
        const SnapDecoded strip = snapDecode(snapshot.createCombinationImage(410, 20, true, false));
        EXPECT_EQ(strip.width, 410);
        EXPECT_EQ(strip.height, 20);
        // In the strip the sewing direction runs along its length.
        EXPECT_TRUE(snapshot.drawnMapping.isRotated());

        // 200 x 200 pixels take some 120,000 bytes: beyond what the parameter carries.
        EXPECT_TRUE(snapshot.createThumbnail(200, 200).isNull());
        // 300 x 100 pixels are some 90,000 bytes, which is too much as well.
        EXPECT_TRUE(snapshot.createCombinationImage(300, 100, false, true).isNull());
    }));
}

// The texts depend on reported parameters and not on stitches, so no snapshot is fed. Each case
// starts from withdrawn reports, announces its own and compares the length, the label and the
// label's font.
TEST_F(SewSnapshot, theThumbnailTextsFollowTheLengthControl)
{
    struct Case {
        const char* what;
        std::vector<PARI::ParameterConstPtr> reports;
        const char* length;
        // Null means that there is no label, which is not the same as an empty one.
        const char* label;
        int labelFont;
    };
    // The overall length keeps one decimal, 12.34 becoming 12.3, while the cutting length goes to
    // the nearest half millimetre: 1.75 becomes 2.0 and 1.5 stays. Modes 1 and 5 both read auto.
    // Sewing by hand takes precedence, as mode 1 is reported there too and the label is still man.
    // Only auto123 uses font 0.
    const std::vector<Case> cases = {
        {"nothing reported", {}, "", nullptr, 1},
        {"overall length", {tempParameter(Snapshot::kPatternOverallLength, 12.34F)}, "12.3", nullptr, 1},
        {"length type 1 shows the model's length",
         {tempParameter(Snapshot::kPatternOverallLength, 12.34F), tempParameter(Snapshot::kShowLengthType, 1)},
         "",
         nullptr,
         1},
        {"sewing by hand",
         {tempParameter(Snapshot::kManualIsActive, true), tempParameter(Snapshot::kLengthControlMode, 1)},
         "",
         "man",
         1},
        {"auto, 1.5 mm",
         {tempParameter(Snapshot::kLengthControlMode, 1), tempParameter(Snapshot::kCuttingSpaceLength, 1.5F)},
         "1.5",
         "auto",
         1},
        {"auto, 1.75 mm",
         {tempParameter(Snapshot::kLengthControlMode, 5), tempParameter(Snapshot::kCuttingSpaceLength, 1.75F)},
         "2.0",
         "auto",
         1},
        {"auto123", {tempParameter(Snapshot::kLengthControlMode, 3)}, "", "auto123", 0},
        {"other modes", {tempParameter(Snapshot::kLengthControlMode, 4)}, "", nullptr, 1},
    };
    const std::vector<std::uint16_t> ids = {Snapshot::kPatternOverallLength, Snapshot::kShowLengthType,
                                            Snapshot::kManualIsActive, Snapshot::kLengthControlMode,
                                            Snapshot::kCuttingSpaceLength};
    for (const Case& c : cases) {
        // All five are withdrawn, whichever the last case used, because a leftover such as sewing
        // by hand would override the label of the next one.
        for (std::uint16_t id : ids) {
            announce(uicutiltest::nullParameter(id));
        }
        for (const PARI::ParameterConstPtr& report : c.reports) {
            announce(report);
        }
        ASSERT_TRUE(onUi([&] {
            const auto texts = SewTestSnapshot::thumbnailTexts();
            EXPECT_EQ(texts.length, c.length) << c.what;
            // STREQ treats two null pointers as equal and a null and an empty string as different,
            // which the cases without a label need.
            EXPECT_STREQ(texts.label, c.label) << c.what;
            EXPECT_EQ(texts.labelFont, c.labelFont) << c.what;
            EXPECT_EQ(texts.width, "") << "no stitch-width model";
        }));
    }
}

// A fixture of its own, since the check calls a static setter and needs neither stitches nor a
// widget.
class SewSnapshotChecks : public uiftest::ServicesTest {};

// Small values such as 3000 are quietly raised to 5500, but 0 stops the program. EXPECT_DEATH runs
// the call in a child process, so the range in this process keeps its value. The pattern asks for
// the source file's name in the message, so that an abort from elsewhere does not pass.
TEST_F(SewSnapshotChecks, aStitchWidthRangeBelowOneIsAProgrammingError)
{
    EXPECT_DEATH(Snapshot::setStitchWidthRange(0), "Assertion failed! \\(.*UICSew/CUICSewStitchSnapshot\\.cpp");
}

} // namespace

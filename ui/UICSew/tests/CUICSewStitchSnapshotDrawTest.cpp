// The drawing of the pattern and combination previews into a widget of the headless kit, with a
// mapping of 100 micrometres a pixel: lines and their absence, clipping, stitches out of range,
// twin needles, patterns moving together, the needle mark, the repeated and the flat views and
// the scrolling strip.
#include "ui/UICSew/CUICSewStitchMapping.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/CUICSewStitchView.h"
#include "ui/UICSew/tests/SnapshotPreviewTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sewpreviewtest::Pattern;
using sewpreviewtest::Segment;
using sewpreviewtest::Stitch;
using UICSew::CUICSewStitchSnapshot;
using UICSew::CUICSewStitchSnapshotCombination;

constexpr std::uint32_t kDrawStitch = 0x323232;
constexpr std::uint32_t kDrawBlue = 0x0000FF;
constexpr std::uint32_t kDrawGreen = 0x00DD00;
constexpr std::uint32_t kDrawDarkRed = 0xBF0000;
// SEW_LENGTH_CONTROL_MODE, KVD_NEEDLE_WIDTH_RANGE.
constexpr std::uint16_t kDrawLengthControlMode = 82;
constexpr std::uint16_t kDrawNeedleWidthRange = 330;

class SnapshotDraw : public sewpreviewtest::PreviewFixture {
protected:
    // The widget (20, 20)-(219, 169); stitch (0, 0) at pixel (120, 30).
    UIF::CUIFPanel* widget(std::uint16_t style)
    {
        return panel(20, 20, 200, 150, static_cast<std::uint16_t>(style | CUICSewStitchSnapshot::STYLE_FLAT));
    }
    static UICSew::CUICSewStitchMapping tenthMillimetre()
    {
        UICSew::CUICSewStitchMapping mapping;
        mapping.setDestExtent(10, 10);
        mapping.setSrcExtent(1000, 1000);
        mapping.setDestOrigin(120, 30);
        return mapping;
    }
    // The combination's stitches drawn plainly into the widget.
    gktest::Picture drawCombination(UIF::CUIFPanel* target, bool single = true, std::int32_t originX = 120)
    {
        return drawn(target, [&] {
            UICSew::CUICSewStitchMapping mapping = tenthMillimetre();
            mapping.setDestOrigin(originX, mapping.getDestOriginY());
            combination->drawStitches(mapping, target, single);
        });
    }
    // One widget drawn in several styles (widgets on top of each other would clip each other).
    UIF::CUIFPanel* restyled(UIF::CUIFPanel* target, std::uint16_t style)
    {
        EXPECT_TRUE(onUi([&] { target->SetStyle(style); }));
        return target;
    }
    static GkRectangle area() { return GkRectangle(20, 20, 219, 169); }
    // The pixels of a colour in one row of the widget.
    static int inRow(const gktest::Picture& picture, int y, std::uint32_t colour)
    {
        return sewpreviewtest::countColour(
            picture, GkRectangle(20, static_cast<std::int16_t>(y), 219, static_cast<std::int16_t>(y)), colour);
    }
};

TEST_F(SnapshotDraw, ASinglePointOrTwoPointsOnOnePixelDrawNoLine)
{
    struct Case {
        std::vector<Stitch> stitches;
        bool line;
    };
    const Case cases[] = {
        {{Stitch{0, 1000}}, false}, {{Stitch{0, 10}, Stitch{0, 20}}, false}, {{Stitch{0, 10}, Stitch{0, 2000}}, true}};
    UIF::CUIFPanel* target = widget(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stitches.size()) + " points");
        Segment segment;
        segment.stitches = c.stitches;
        send({sewpreviewtest::patternOf(0, {segment})});
        const int ink = sewpreviewtest::countColour(drawCombination(target), area(), kDrawStitch);
        EXPECT_EQ(ink > 0, c.line) << ink;
    }
}

TEST_F(SnapshotDraw, ALineIsDrawnWhenOneEndIsInsideTheWidgetAndNotWhenBothAreOutside)
{
    UIF::CUIFPanel* target = widget(0);
    // From the top inside to 50 mm below the widget.
    send({sewpreviewtest::patternOf(0, {Segment{0, 1, {Stitch{0, 1000}, Stitch{0, 50000}}}})});
    gktest::Picture picture = drawCombination(target);
    EXPECT_EQ(picture.At(120, 169), kDrawStitch) << "drawn to the widget's edge";
    EXPECT_NE(picture.At(120, 175), kDrawStitch) << "clipped to the widget";

    // Across the widget from far left to far right, both ends outside.
    send({sewpreviewtest::patternOf(0, {Segment{0, 1, {Stitch{-20000, 5000}, Stitch{40000, 0}}}})});
    EXPECT_EQ(sewpreviewtest::countColour(drawCombination(target), area(), kDrawStitch), 0);
}

TEST_F(SnapshotDraw, AStitchOutOfRangeTurnsBothItsLinesDarkRedUnlessBalanced)
{
    Segment segment;
    segment.stitches = {Stitch{0, 1000}, Stitch{0, 2000}, Stitch{0, 2000, false, false}, Stitch{0, 2000},
                        Stitch{0, 2000}};
    send({sewpreviewtest::patternOf(0, {segment})});
    UIF::CUIFPanel* target = widget(0);
    gktest::Picture picture = drawCombination(target);
    EXPECT_EQ(picture.At(120, 50), kDrawStitch) << "the line from 1 to 3 mm";
    EXPECT_EQ(picture.At(120, 70), kDrawDarkRed) << "into the stitch out of range";
    EXPECT_EQ(picture.At(120, 90), kDrawDarkRed) << "out of it";
    EXPECT_EQ(picture.At(120, 110), kDrawStitch);
    EXPECT_EQ(inRow(picture, 70, kDrawDarkRed), 2) << "2 pixels wide";

    gktest::Picture balanced =
        drawCombination(restyled(target, CUICSewStitchSnapshot::STYLE_FLAT | CUICSewStitchSnapshot::STYLE_BALANCED));
    EXPECT_EQ(sewpreviewtest::countColour(balanced, area(), kDrawDarkRed), 0);
}

TEST_F(SnapshotDraw, TwinNeedlesDrawEveryLineTwiceOneAndAHalfMillimetresToEachSide)
{
    send({sewpreviewtest::patternOf(0, {sewpreviewtest::straightSegment(0, 5)})});
    setParameter(kDrawNeedleWidthRange, std::vector<double>{-2.5, -0.5, 0.5, 2.5});
    gktest::Picture picture = drawCombination(widget(0));
    EXPECT_EQ(picture.At(105, 60), kDrawStitch);
    EXPECT_EQ(picture.At(135, 60), kDrawStitch);
    EXPECT_EQ(inRow(picture, 60, kDrawStitch), 2) << "nothing at the centre";
}

TEST_F(SnapshotDraw, PatternsMovingTogetherAreBlueAndWideOnlyWithEditMarks)
{
    std::vector<Pattern> patterns;
    for (std::uint16_t i = 0; i < 3; ++i) {
        patterns.push_back(sewpreviewtest::patternOf(i, {sewpreviewtest::straightSegment(0, 4)}));
    }
    send(patterns);
    ASSERT_TRUE(onUi([&] { combination->setValue(1.0f); }));
    setParameter(CUICSewStitchSnapshotCombination::kMultiPatternMove, true);
    // Rows inside pattern 0 (0-4 mm), 1 (4-8 mm) and 2 (8-12 mm); plain widgets (not flat).
    UIF::CUIFPanel* target = panel(20, 20, 200, 150, CUICSewStitchSnapshot::STYLE_EDIT_MARKS);
    gktest::Picture moved = drawCombination(target);
    EXPECT_EQ(inRow(moved, 50, kDrawStitch), 1);
    EXPECT_EQ(inRow(moved, 90, kDrawBlue), 2) << "the selected pattern";
    EXPECT_EQ(inRow(moved, 130, kDrawBlue), 2) << "the one after it";

    gktest::Picture still = drawCombination(restyled(target, 0));
    EXPECT_EQ(inRow(still, 90, kDrawBlue), 1) << "selected, not moving together";
    EXPECT_EQ(inRow(still, 130, kDrawStitch), 1);
}

TEST_F(SnapshotDraw, TheNeedleMarkIsLargerOnTheFirstStitchAndMissingBeyondTheSegment)
{
    send({sewpreviewtest::patternOf(0, {sewpreviewtest::straightSegment(0, 6)})});
    ASSERT_TRUE(onUi([&] { combination->setValue(0.0f); }));
    UIF::CUIFPanel* target = panel(20, 20, 200, 150, CUICSewStitchSnapshot::STYLE_WIDE_MARGIN);
    struct Case {
        std::int32_t stitch;
        int markRow; // the row of the pointer point
        int width;   // blue and green pixels across it (the blue line alone: 1)
    };
    for (const Case& c : {Case{1, 50, 11}, Case{3, 70, 9}, Case{40, 50, 1}}) {
        SCOPED_TRACE("pointer stitch " + std::to_string(c.stitch));
        setParameter(CUICSewStitchSnapshotCombination::kElementPointerIndex, std::vector<std::int32_t>{0, 0, c.stitch});
        gktest::Picture picture = drawCombination(target);
        EXPECT_EQ(inRow(picture, c.markRow, kDrawBlue) + inRow(picture, c.markRow, kDrawGreen), c.width);
        EXPECT_EQ(sewpreviewtest::countColour(picture, area(), kDrawGreen) > 0, c.width > 1);
    }
    // A flat preview shows the marker picture instead of the square (none without the skin).
    restyled(target, CUICSewStitchSnapshot::STYLE_WIDE_MARGIN | CUICSewStitchSnapshot::STYLE_FLAT);
    setParameter(CUICSewStitchSnapshotCombination::kElementPointerIndex, std::vector<std::int32_t>{0, 0, 1});
    EXPECT_EQ(sewpreviewtest::countColour(drawCombination(target), area(), kDrawGreen), 0);
}

TEST_F(SnapshotDraw, TheRepeatedViewDrawsFourPassesOrOneForASidewaysCombination)
{
    UIF::CUIFPanel* target = widget(0);
    struct Case {
        std::int32_t type;
        std::int32_t sideways;
        int passes;
    };
    // Stitch x 0 at pixel 30, so that four passes fit in the widget.
    for (const Case& c : {Case{4, 1600, 4}, Case{29, 500, 4}, Case{29, 1600, 1}}) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " moving " + std::to_string(2 * c.sideways));
        send({sewpreviewtest::patternOf(0, {Segment{0, 1, {Stitch{c.sideways, 500}, Stitch{c.sideways, 500}}}},
                                        c.type)});
        const int single = sewpreviewtest::countColour(
            drawCombination(restyled(target, CUICSewStitchSnapshot::STYLE_FLAT), true, 30), area(), kDrawStitch);
        ASSERT_GT(single, 0);
        const std::uint16_t repeat = CUICSewStitchSnapshot::STYLE_FLAT | CUICSewStitchSnapshot::STYLE_ANCHOR_TOP;
        EXPECT_EQ(sewpreviewtest::countColour(drawCombination(restyled(target, repeat), true, 30), area(), kDrawStitch),
                  c.passes * single);
    }
}

TEST_F(SnapshotDraw, AFlatViewUnderLengthControlShowsOnlyTheSelectedPatternOnce)
{
    std::vector<Pattern> patterns;
    for (std::uint16_t i = 0; i < 3; ++i) {
        patterns.push_back(sewpreviewtest::patternOf(i, {sewpreviewtest::straightSegment(0, 2)}));
        patterns.back().repeat = 3;
    }
    send(patterns);
    ASSERT_TRUE(onUi([&] { combination->setValue(1.0f); }));
    UIF::CUIFPanel* flat = widget(0);
    gktest::Picture all = drawCombination(flat, false);
    EXPECT_EQ(inRow(all, 45, kDrawStitch), 1) << "pattern 0's rows";

    setParameter<std::int32_t>(kDrawLengthControlMode, 1);
    gktest::Picture selected = drawCombination(flat, false);
    EXPECT_EQ(inRow(selected, 45, kDrawStitch), 0) << "pattern 0 is not drawn";
    std::int32_t originY = 0;
    std::int32_t originX = 0;
    ASSERT_TRUE(onUi([&] { combination->findPattern(1)->getOrigin(originX, originY); }));
    const int top = 30 + originY / 100;
    EXPECT_EQ(inRow(selected, top + 15, kDrawStitch), 1) << "its first repetition";
    EXPECT_EQ(inRow(selected, top + 25, kDrawStitch), 0) << "only once";
}

TEST_F(SnapshotDraw, TheStripFollowsASelectedPatternBelowItsAreaWithEightPixelsToSpare)
{
    std::vector<Pattern> patterns;
    for (std::uint16_t i = 0; i < 5; ++i) {
        patterns.push_back(sewpreviewtest::patternOf(i, {sewpreviewtest::straightSegment(0, 10)}));
    }
    send(patterns);
    UIF::CUIFPanel* strip =
        panel(0, 0, 60, 250, CUICSewStitchSnapshot::STYLE_FLAT | CUICSewStitchSnapshot::STYLE_STRIP);
    ASSERT_TRUE(onUi([&] { strip->setCardValue(-1); }));
    ASSERT_TRUE(onUi([&] { combination->setValue(4.0f); }));
    ASSERT_TRUE(onUi([&] { combination->moveCombi(-30); }));
    std::int32_t bottom = 0;
    std::int32_t top = 0;
    ASSERT_TRUE(onUi([&] {
        UICSew::CUICSewStitchMapping mapping;
        combination->computeMapping(strip, mapping);
        std::int32_t minX = 0;
        std::int32_t maxX = 0;
        std::int32_t minY = 0;
        std::int32_t maxY = 0;
        combination->findPattern(4)->getExtent(minX, maxX, minY, maxY, 0, true);
        std::int32_t x = 0;
        mapping.transform(x, maxY);
        x = 0;
        mapping.transform(x, minY);
        bottom = maxY;
        top = minY;
    }));
    EXPECT_EQ(combination->getScrollY(), 0) << "the scroll offset is reset";
    EXPECT_NEAR(bottom, strip->ClientRect().bottom - 8, 1);
    EXPECT_GT(top, strip->ClientRect().top);
}

TEST_F(SnapshotDraw, ASegmentEntryDrawsThePatternWithItsSegmentInBlue)
{
    send(
        {sewpreviewtest::patternOf(0, {sewpreviewtest::straightSegment(0, 5), sewpreviewtest::straightSegment(1, 5)})});
    UIF::CUIFPresentationModel* entry = nullptr;
    ASSERT_TRUE(onUi([&] {
        entry = combination->findPattern(0)->entryForValue(1.0f);
        entry->addRef();
    }));
    UIF::CUIFPanel* target = widget(0);
    auto paint = [&] { entry->getBitmapProvider()->drawWithoutBitmap(target); };
    constexpr std::uint32_t kSegmentBlue = 0x0000BB;
    gktest::Picture picture = drawn(target, paint);
    EXPECT_EQ(sewpreviewtest::countColour(picture, GkRectangle(20, 20, 219, 80), kSegmentBlue), 0)
        << "segment 0 fills the upper part";
    EXPECT_GT(sewpreviewtest::countColour(picture, GkRectangle(20, 100, 219, 169), kSegmentBlue), 40);

    picture =
        drawn(restyled(target, CUICSewStitchSnapshot::STYLE_FLAT | CUICSewStitchSnapshot::STYLE_RANGES_ONLY), paint);
    EXPECT_EQ(sewpreviewtest::countColour(picture, area(), kSegmentBlue), 0) << "ranges only: nothing";
    ASSERT_TRUE(onUi([&] { entry->release(); }));
}

TEST_F(SnapshotDraw, ThroughAStitchViewTheViewsColoursWidthsAndPassesApply)
{
    std::vector<Pattern> patterns;
    for (std::uint16_t i = 0; i < 2; ++i) {
        patterns.push_back(sewpreviewtest::patternOf(i, {sewpreviewtest::straightSegment(0, 4)}));
    }
    send(patterns);
    ASSERT_TRUE(onUi([&] { combination->setValue(1.0f); }));
    UICSew::CUICSewStitchView* view = nullptr;
    ASSERT_TRUE(onUi([&] {
        view = UICSew::CUICSewStitchView::getInstance("SnapshotDrawView");
        view->getMapping() = tenthMillimetre();
        view->setHighlightMode(1);
        view->setHighlightWidth(3);
    }));
    UIF::CUIFPanel* target = widget(0);
    auto viewed = [&] { combination->drawInView(target, view); };
    gktest::Picture picture = drawn(target, viewed);
    EXPECT_EQ(inRow(picture, 50, kDrawStitch), 1) << "pattern 0 in the primary colour";
    EXPECT_EQ(inRow(picture, 90, kDrawBlue), 3) << "the selected one in the secondary colour, 3 wide";

    // Two passes: the second displaced by the combination's end (0, 8 mm).
    ASSERT_TRUE(onUi([&] { view->setRepetitions(2); }));
    picture = drawn(target, viewed);
    EXPECT_EQ(inRow(picture, 130, kDrawStitch), 1);
    EXPECT_EQ(inRow(picture, 165, kDrawBlue), 3) << "the second pass of the selected pattern";
    EXPECT_EQ(view->getMapping().getSrcOriginY(), 0) << "the view's mapping is put back";
    ASSERT_TRUE(onUi([] { UICSew::CUICSewStitchView::clearRegistry(); }));
}

} // namespace
